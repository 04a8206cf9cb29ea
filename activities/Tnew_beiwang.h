#pragma once

#include <QDialog>

class TData_in;
class QLabel;
class PlainTextField;
class ValueLabel;
class QPushButton;

// The "创建备忘" window: a dated memo for a customer or a company.
class Tnew_beiwang : public QDialog {
    Q_OBJECT
public:
    explicit Tnew_beiwang(TData_in *data, QWidget *parent = nullptr);

    // Prepares a customer memo (kind "1") or a company memo (kind "2").
    void prepareCustomerMemo(const QString &aid, const QString &a1);
    void prepareCompanyMemo(const QString &cid, const QString &c1);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void save();

    TData_in *m_data;
    ValueLabel *m_customerName;
    ValueLabel *m_companyName;
    ValueLabel *m_date;
    ValueLabel *m_time;
    PlainTextField *m_text;
    QPushButton *m_ok;
    QPushButton *m_cancel;

    // Hidden values set by the caller; the ids and the category are "0"
    // whenever the window is not in use.
    QString m_kind;
    QString m_category = QStringLiteral("0");
    QString m_customerId = QStringLiteral("0");
    QString m_companyId = QStringLiteral("0");
    QString m_customerNameValue;
    QString m_companyNameValue;
};
