#pragma once

#include <QWidget>

class Settings;
class QPushButton;

// The 信用 tab of the customer workspace and the company view: a picture of
// what a credit inquiry tells, and "查 询", which opens the configured
// credit-inquiry page in the default browser (no customer data is passed).
class CreditInquiryPage : public QWidget {
    Q_OBJECT
public:
    explicit CreditInquiryPage(const Settings &settings, QWidget *parent = nullptr);

    QPushButton *inquiryButton() const { return m_inquiry; }

private:
    const Settings &m_settings;
    QPushButton *m_inquiry;
};
