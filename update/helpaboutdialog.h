/*
 * Declares a dialog that keeps the site address given at construction for its source code button;
 * both buttons are its children and are freed with it.
 */
#pragma once

#include <QDialog>
#include <QUrl>

class QPushButton;

// The About box of the help program, titled "zudad".
class HelpAboutDialog : public QDialog
{
    Q_OBJECT

public:
    HelpAboutDialog(const QUrl &siteAddress, QWidget *parent = nullptr);

    QPushButton *sourceCodeButton() const { return m_sourceCodeButton; }
    QPushButton *okButton() const { return m_okButton; }

private:
    void openSite();

    QUrl m_siteAddress;
    QPushButton *m_sourceCodeButton = nullptr;
    QPushButton *m_okButton = nullptr;
};
