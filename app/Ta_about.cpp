#include "app/Ta_about.h"

#include "app/Forms.h"
#include "app/Settings.h"
#include "widgets/FixedWindow.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace {

constexpr int AboutWidth = 420;

QLabel *banner()
{
    QSvgRenderer svg(QStringLiteral(":/about/banner.svg"));
    const QSize size = svg.defaultSize();
    QPixmap pixmap(size * 2);
    pixmap.fill(Qt::white);
    {
        QPainter painter(&pixmap);
        svg.render(&painter);
    }
    pixmap.setDevicePixelRatio(2);
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("banner"));
    label->setPixmap(pixmap);
    label->setFixedSize(size);
    label->setAccessibleName(QStringLiteral("Tandrel CRM"));
    return label;
}

// The visible content, top to bottom: banner, version group, rights notice,
// empty status bar. Nothing here is read or written after start.
QWidget *aboutContent(const Settings &settings)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("aboutContent"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(banner());

    auto *version = new QGroupBox(QStringLiteral("版本信息"));
    version->setObjectName(QStringLiteral("versionGroup"));
    auto *form = new QFormLayout(version);
    form->setLabelAlignment(Qt::AlignRight);
    const QString pairs[][2] = {
        {QStringLiteral("发行版本:"), QStringLiteral("v2.08")},
        {QStringLiteral("发行日期:"), QStringLiteral("2008-11-30")},
        {QStringLiteral("内部版本:"), QStringLiteral("20826.39.00")},
        {QStringLiteral("官方网站:"), settings.webSite()},
    };
    for (const auto &pair : pairs) {
        auto *caption = new QLabel(pair[0]);
        auto *value = new QLabel(pair[1]);
        value->setTextFormat(Qt::PlainText);  // the web site is text here, not a link
        value->setAccessibleName(pair[0]);
        caption->setBuddy(value);
        form->addRow(caption, value);
    }
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(12, 0, 12, 0);
    inner->addWidget(version);
    auto *rights = new QLabel(QStringLiteral("版权所有 © 2008 Tandrel CRM。保留所有权利。"));
    rights->setObjectName(QStringLiteral("rightsNotice"));
    rights->setAlignment(Qt::AlignCenter);
    inner->addWidget(rights);
    layout->addLayout(inner);
    layout->addStretch();

    auto *status = new QStatusBar;
    status->setObjectName(QStringLiteral("aboutStatusBar"));
    status->setSizeGripEnabled(false);
    layout->addWidget(status);
    return content;
}

} // namespace

Ta_about::Ta_about(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
{
    setObjectName(QStringLiteral("a_about"));
    setWindowTitle(QStringLiteral("Tandrel CRM"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(aboutContent(*forms.settings));
    makeFixedWindow(this, QSize(AboutWidth, 300));
}
