/*
 * Shows a short guide as a stack of numbered pages that the user walks through forwards, one
 * button press at a time. The constructor builds all the pages with empty picture labels;
 * setVisible() draws the pictures on the first showing and returns to page 1 on every one. The
 * buttons go through showPage(), which also moves the keyboard focus, and the last page's button
 * accepts the dialog. Escape and close requests from the window system are swallowed.
 */
#include "app/Ta_gour.h"

#include "app/Forms.h"
#include "core/Shell.h"
#include "data/Settings.h"
#include "widgets/FixedWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int PictureWidth = 600;

// What each picture shows, also read out by assistive technology.
QString pictureFile(int number)
{
    return QStringLiteral(":/guide/page%1.svg").arg(number);
}

// The pixmap has twice the SVG's width and height, and a device pixel ratio of 2 brings it back to
// normal size: a 600 x 300 drawing becomes 1200 x 600 pixels shown at 600 x 300. The inner block
// ends the painter before the pixmap is used further.
void drawPicture(QLabel *label, int number)
{
    QSvgRenderer svg(pictureFile(number));
    const qreal ratio = 2.0;  // sharp on high-density screens too
    QPixmap pixmap(svg.defaultSize() * ratio);
    pixmap.fill(Qt::white);
    {
        QPainter painter(&pixmap);
        svg.render(&painter);
    }
    pixmap.setDevicePixelRatio(ratio);
    label->setFixedSize(svg.defaultSize());
    label->setPixmap(pixmap);
}

// Entry 0 belongs to page 1. Keep the list, PageCount and the page drawings in step: with too few
// entries the array still compiles, but its tail holds null pointers.
const char *const Descriptions[Ta_gour::PageCount] = {
    "欢迎使用 Tandrel CRM: 点击“下一步”了解一次典型的工作过程",
    "第一步: 点击左侧的“客 户”,在客户列表中选中一位客户",
    "第二步: 点击“新活动”,为选中的客户安排一次销售活动",
    "第三步: 选择“拜访”、目标、日期和时间,点击“确定”保存",
    "第四步: 到了约定的时间,程序响铃并弹出“销售活动提醒”",
    "第五步: 拜访结束后双击活动,将它标记为“已结束”",
};

// The pictures are read and drawn when the guide is first shown: most starts
// never show it, and drawn they take megabytes.
QLabel *picture(int number, const QString &description)
{
    auto *label = new QLabel;
    // setVisible() finds the label again by this name, so both places must build it the same way.
    label->setObjectName(QStringLiteral("picture%1").arg(number));
    label->setAccessibleName(description);
    label->setToolTip(description);
    return label;
}

QPushButton *pageButton(const char *caption)
{
    auto *b = new QPushButton(QString::fromUtf8(caption));
    // Makes Enter press the button. Every page has such a button, which is why showPage() also
    // sets the focus.
    b->setDefault(true);
    b->setAutoDefault(true);
    b->setMinimumWidth(90);
    return b;
}

QLabel *link(const QString &shown, const QString &url, const char *name)
{
    // Both parts are escaped because the label is rich text: an "&" or "<" in a setting would
    // otherwise be read as markup.
    auto *label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), shown.toHtmlEscaped()));
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // With this on, QLabel would open the address itself and not emit linkActivated, which
    // lastPage() relies on.
    label->setOpenExternalLinks(false);
    label->setCursor(Qt::PointingHandCursor);
    // Assistive technology gets the plain text, without the anchor tag around it.
    label->setAccessibleName(shown);
    return label;
}

} // namespace

Ta_gour::Ta_gour(Forms &forms, QWidget *parent)
    : QDialog(parent)
    , m_forms(forms)
    , m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("a_gour"));
    setWindowTitle(QStringLiteral("快速入门"));
    // Pages are added in number order, so page n sits at stack index n - 1, as showPage() and
    // currentPage() assume. The last page comes after the loop because it has links and a
    // different button.
    for (int n = 1; n < PageCount; ++n)
        m_pages->addWidget(picturePage(n, QString::fromUtf8(Descriptions[n - 1])));
    m_pages->addWidget(lastPage());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(m_pages);
    // The extra 20 is the layout's left and right margins of 10 each, so the window is 620 wide.
    makeFixedWindowWithoutButtons(this, QSize(PictureWidth + 20, 430));
}

QWidget *Ta_gour::picturePage(int number, const QString &description)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("page%1").arg(number));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture(number, description));
    layout->addStretch();
    auto *row = new QHBoxLayout;
    row->addStretch();
    QPushButton *next = pageButton("下一步");
    next->setObjectName(QStringLiteral("next%1").arg(number));
    // The number is captured by value. The highest page built here is PageCount - 1, so the step
    // never leads past the last page.
    connect(next, &QPushButton::clicked, this, [this, number] { showPage(number + 1); });
    row->addWidget(next);
    layout->addLayout(row);
    return page;
}

QWidget *Ta_gour::lastPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("page%1").arg(PageCount));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture(PageCount, QString::fromUtf8(Descriptions[PageCount - 1])));

    // The settings must exist before this dialog is constructed. They are read once, here, so a
    // later change to the file does not reach these labels.
    const Settings &settings = *m_forms.settings;
    const QString site = settings.webSite();
    const QString email = settings.supportEmail();
    auto *texts = new QGridLayout;
    texts->setContentsMargins(20, 12, 20, 0);
    texts->setHorizontalSpacing(8);
    auto *moreInfo = new QLabel(QStringLiteral("获取更多信息,请登录:"));
    QLabel *siteLink = link(site, site, "webSiteLink");
    moreInfo->setBuddy(siteLink);
    auto *feedback = new QLabel(QStringLiteral("提问及错误反馈:"));
    QLabel *emailLink = link(email, QStringLiteral("mailto:") + email, "emailLink");
    feedback->setBuddy(emailLink);
    auto *im = new QLabel(settings.instantMessaging() + QStringLiteral("(QQ)"));
    im->setObjectName(QStringLiteral("instantMessaging"));
    texts->addWidget(moreInfo, 0, 0);
    texts->addWidget(siteLink, 0, 1);
    texts->addWidget(feedback, 1, 0);
    texts->addWidget(emailLink, 1, 1);
    texts->addWidget(im, 2, 1);
    // The empty third column takes the spare width and keeps captions and links together on the
    // left.
    texts->setColumnStretch(2, 1);
    layout->addLayout(texts);

    // Neither the browser's nor the mail program's start is checked.
    connect(siteLink, &QLabel::linkActivated, this, [site] { Shell::openUrl(QUrl(site)); });
    connect(emailLink, &QLabel::linkActivated, this,
            [email] { Shell::openUrl(QUrl(QStringLiteral("mailto:") + email)); });

    layout->addStretch();
    auto *row = new QHBoxLayout;
    row->addStretch();
    QPushButton *done = pageButton("完 成");
    done->setObjectName(QStringLiteral("finish"));
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(done);
    layout->addLayout(row);
    return page;
}

void Ta_gour::showPage(int number)
{
    // The page is switched first because the button is looked up in the current page. Each page
    // holds a single push button, so the search needs no name.
    m_pages->setCurrentIndex(number - 1);
    // Enter goes on with the page shown.
    if (auto *b = m_pages->currentWidget()->findChild<QPushButton *>())
        b->setFocus();
}

int Ta_gour::currentPage() const
{
    return m_pages->currentIndex() + 1;
}

void Ta_gour::setVisible(bool visible)
{
    // Done before the base class shows the window, so the first paint already has its pictures. A
    // label that has a pixmap is skipped, which makes later showings cheap, and a guide left
    // halfway starts again at page 1.
    if (visible) {
        for (int n = 1; n <= PageCount; ++n) {
            auto *label = findChild<QLabel *>(QStringLiteral("picture%1").arg(n));
            if (label && label->pixmap().isNull())
                drawPicture(label, n);
        }
        showPage(1);
    }
    QDialog::setVisible(visible);
}

void Ta_gour::keyPressEvent(QKeyEvent *event)
{
    // No way out but "完 成": Escape does not close the guide.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event keeps it from travelling on to the parent widget. Other keys go to
        // QDialog, which turns Enter into a press of the default button.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Ta_gour::closeEvent(QCloseEvent *event)
{
    // A close request from the window system (there is no close box).
    if (event->spontaneous()) {
        // Only requests from outside the program are spontaneous; a close() called by the
        // program's own code still goes through.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
