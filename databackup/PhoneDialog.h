#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QSqlRecord;
class QPushButton;
class TData_in;

// 连接掌上设备...: a customer as a QR code holding a vCard, which a phone's
// camera adds to the phone's contacts, and "保存为vCard文件...". Given
// several customers (chosen in the customer list), it shows their codes one
// by one (上一个/下一个) and saves those customers; otherwise it shows the
// current customer and saves the whole customer list as it is now.
class PhoneDialog : public QDialog {
    Q_OBJECT
public:
    // `chosen`: the keys of the customers chosen; one or none: the current
    // customer.
    PhoneDialog(TData_in *data, const QList<qint64> &chosen, QWidget *parent);

    // The vCard the QR code shown holds (empty: the customer is gone).
    QString shownCard() const { return m_card; }
    // How many customers the dialog steps through, and which is shown.
    int customerCount() const;
    int shownIndex() const { return m_shown; }
    // Writes the chosen customers, or every customer of the current list, to
    // `path` (UTF-8, one vCard each), streamed; the number written, -1 on
    // failure with `error` set.
    qint64 saveList(const QString &path, QString *error);

private:
    enum class Found { Here, Gone, Failed };
    Found readChosen(qint64 key, QSqlRecord *record, QString *error) const;
    void showCustomer(int index);
    void saveToFile();

    TData_in *m_data;
    QList<qint64> m_chosen;  // empty: the whole list
    QString m_card;  // the customer shown
    int m_shown = 0;
    QLabel *m_name = nullptr;
    QLabel *m_code = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
};
