/*
 * Builds a static page of picture, heading and bullet points beside one button, whose click reads
 * the inquiry address from the settings and hands it to Shell.
 */
#include "customers/CreditInquiryPage.h"

#include "core/Shell.h"
#include "data/Settings.h"
#include "widgets/Pictures.h"
#include "widgets/ViewChrome.h"

#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

CreditInquiryPage::CreditInquiryPage(const Settings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_inquiry(new QPushButton(QStringLiteral("查 询"), this))
{
    setObjectName(QStringLiteral("creditPage"));
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("creditPicture"));
    picture->setPixmap(Pictures::pixmap(QStringLiteral(":/icons/views/credit.svg"), QSize(240, 180)));
    picture->setAccessibleName(QStringLiteral("信用查询"));

    auto *title = new QLabel(QStringLiteral("网上信用查询"), this);
    ViewChrome::setHeadingFont(title, 1.3);
    title->setStyleSheet(QStringLiteral("color: #1f5a8f;"));
    auto *points = new QLabel(QStringLiteral("· 查询客户的信用状况\n"
                                             "· 了解其他人对该公司的评价\n"
                                             "· 寻找与其类似的客户\n"
                                             "· 了解该公司在所属行业中的地位"),
                              this);
    points->setObjectName(QStringLiteral("creditPoints"));

    // The caption doubles as the object name, so changing the text also changes the name a style
    // sheet or findChild would match.
    m_inquiry->setObjectName(m_inquiry->text());
    m_inquiry->setAccessibleName(m_inquiry->text());
    m_inquiry->setIcon(Pictures::icon(QStringLiteral(":/icons/activities/search.svg")));
    // The address is read at each click, not when the page is built, so the button follows
    // whatever the settings return then. The Settings object must outlive the page, which holds
    // only a reference.
    connect(m_inquiry, &QPushButton::clicked, this,
            [this] { Shell::openUrl(QUrl(m_settings.creditInquiryPage())); });

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(title, 0, 1, Qt::AlignBottom);
    layout->addWidget(points, 1, 1, Qt::AlignTop);
    layout->addWidget(m_inquiry, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    // Column 2 and row 3 hold no widget and take the spare space, which keeps the content in the
    // top left corner.
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(3, 1);
}
