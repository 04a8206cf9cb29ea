/*
 * Builds the whole box once, in the constructor: a picture beside a line of text, above two
 * buttons. The source code button opens the stored address and leaves the box open, while OK
 * accepts and closes it.
 */
#include "helpaboutdialog.h"

#include "helpicons.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

HelpAboutDialog::HelpAboutDialog(const QUrl &siteAddress, QWidget *parent)
    : QDialog(parent)
    , m_siteAddress(siteAddress)
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(QStringLiteral("zudad"));
    // CustomizeWindowHint turns off the default title bar controls, so just the title and the
    // close button named here are requested.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("aboutPicture"));
    picture->setPixmap(HelpIcons::aboutPicture());
    picture->setAccessibleName(QStringLiteral("图标"));

    auto *text = new QLabel(QStringLiteral("免费开源软件"), this);
    text->setObjectName(QStringLiteral("aboutText"));

    m_sourceCodeButton = new QPushButton(QStringLiteral("获取源代码"), this);
    m_sourceCodeButton->setObjectName(QStringLiteral("sourceCodeButton"));
    connect(m_sourceCodeButton, &QPushButton::clicked, this, &HelpAboutDialog::openSite);

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    // Enter presses OK unless another button has the focus.
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *top = new QHBoxLayout;
    top->addWidget(picture);
    top->addWidget(text, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_sourceCodeButton);
    buttons->addStretch();
    buttons->addWidget(m_okButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    // This has to follow the filling of the layouts, because sizeHint() is worked out from their
    // contents.
    setFixedSize(sizeHint());
}

void HelpAboutDialog::openSite()
{
    // Opened in the user's own browser; a failure is not reported.
    QDesktopServices::openUrl(m_siteAddress);
}
