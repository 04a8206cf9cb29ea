#pragma once

#include <QDialog>
#include <QHash>

class QLabel;
class QPlainTextEdit;
class RecordSet;

// The "员工详细信息" window: one employee, read-only.
class Tover_user : public QDialog {
    Q_OBJECT
public:
    explicit Tover_user(QWidget *parent = nullptr);

    // Takes the texts of the current row of `employees`.
    void setEmployee(const RecordSet &employees);
    QString shownText(const QString &column) const;

private:
    QHash<QString, QLabel *> m_values;
    QPlainTextEdit *m_notes;
};
