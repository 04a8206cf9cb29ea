#pragma once

#include <QDialog>

class QLabel;
class TData_in;

// 连接掌上设备...: the current customer as a QR code holding a vCard, which a
// phone's camera adds to the phone's contacts, and "保存为vCard文件..." for
// the whole customer list as it is now.
class PhoneDialog : public QDialog {
    Q_OBJECT
public:
    PhoneDialog(TData_in *data, QWidget *parent);

    // The vCard the QR code holds.
    QString shownCard() const { return m_card; }
    // Writes every customer of the current list to `path` (UTF-8, one vCard
    // each), streamed; the number written, -1 on failure with `error` set.
    qint64 saveList(const QString &path, QString *error);

private:
    void saveToFile();

    TData_in *m_data;
    QString m_card;
    QLabel *m_code = nullptr;
};
