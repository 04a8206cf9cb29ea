/*
 * Builds and fills a fixed-size, borderless reminder dialog for one activity. The constructor lays
 * out the widgets once, and setActivity then copies the texts of an Activity into them, so it has
 * to run before the dialog is shown. The OK button and the corner button both end in accept, which
 * leads to the overridden done; that closes the dialog first and then switches the main view
 * through m_navigation. Since the frame is missing, paintEvent draws the background and the border
 * itself.
 */
#include "activities/Tring.h"

#include "customers/Navigation.h"
#include "widgets/Pictures.h"
#include "widgets/ValueLabel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

Tring::Tring(Navigation *navigation, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_navigation(navigation)
    , m_sentence(new ValueLabel(this))
    , m_target(new ValueLabel(this))
    , m_duration(new ValueLabel(this))
    , m_priority(new ValueLabel(this))
    , m_details(new QPlainTextEdit(this))
    , m_corner(new QToolButton(this))
    , m_background(new QSvgRenderer(QStringLiteral(":/icons/activities/reminder-background.svg"), this))
{
    setObjectName(QStringLiteral("ring"));
    setWindowTitle(QStringLiteral("销售活动提醒"));
    setFixedSize(600, 401);

    QFont sentenceFont = font();
    sentenceFont.setBold(true);
    sentenceFont.setPixelSize(14);
    m_sentence->setFont(sentenceFont);
    m_sentence->setObjectName(QStringLiteral("sentence"));
    m_sentence->setWordWrap(true);

    m_corner->setObjectName(QStringLiteral("cornerClose"));
    m_corner->setAccessibleName(QStringLiteral("关闭"));
    m_corner->setToolTip(QStringLiteral("关闭"));
    m_corner->setIcon(Pictures::icon(QStringLiteral(":/icons/activities/close.svg")));
    m_corner->setIconSize(QSize(20, 20));
    m_corner->setAutoRaise(true);
    m_corner->setCursor(Qt::PointingHandCursor);
    auto *top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(m_corner);

    auto *facts = new QFormLayout;
    const QList<QPair<QString, ValueLabel *>> rows{{QStringLiteral("目    标:"), m_target},
                                                   {QStringLiteral("持续时间:"), m_duration},
                                                   {QStringLiteral("优 先 级:"), m_priority}};
    const QStringList names{QStringLiteral("target"), QStringLiteral("duration"), QStringLiteral("priority")};
    // rows and names run in parallel: index 0 pairs m_target with "target", index 1 m_duration
    // with "duration". A new row needs an entry at the same position in both lists.
    for (int i = 0; i < rows.size(); ++i) {
        ValueLabel *value = rows[i].second;
        value->setObjectName(names[i]);
        // A label normally leaves its background to its parent, so the pale yellow Window colour
        // set below shows only with auto-fill on.
        value->setAutoFillBackground(true);
        QPalette p = value->palette();
        p.setColor(QPalette::Window, QColor(255, 255, 204));
        value->setPalette(p);
        value->setMinimumWidth(220);
        auto *caption = new QLabel(rows[i].first, this);
        facts->addRow(caption, value);
        value->setCaption(caption);
    }

    auto *detailsBox = new QGroupBox(QStringLiteral("详细"), this);
    auto *detailsLayout = new QVBoxLayout(detailsBox);
    m_details->setObjectName(QStringLiteral("details"));
    m_details->setAccessibleName(QStringLiteral("详细"));
    m_details->setReadOnly(true);
    detailsLayout->addWidget(m_details);

    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);

    auto *content = new QVBoxLayout;
    content->addWidget(m_sentence);
    content->addLayout(facts);
    content->addWidget(detailsBox, 1);
    content->addLayout(buttons);

    auto *picture = new QLabel(this);
    picture->setPixmap(Pictures::pixmap(QStringLiteral(":/icons/activities/reminder.svg"), QSize(96, 96)));
    picture->setAlignment(Qt::AlignTop);
    auto *body = new QHBoxLayout;
    body->addWidget(picture);
    body->addLayout(content, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 6, 16, 16);
    layout->addLayout(top);
    layout->addLayout(body, 1);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_corner, &QToolButton::clicked, this, &QDialog::accept);

    // There may be no primary screen, and then the window system places the dialog. Otherwise the
    // two centres are made to coincide: rect() is already 600 by 401 here, so its centre is (299,
    // 200), and an available area centred on (959, 519) puts the top left corner at (660, 319).
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Tring::setActivity(const Activity &a)
{
    // The sentence is joined from fixed words and fields: the text of e3 follows "将在", and e11 and
    // e13 follow "对" with nothing between them.
    m_sentence->setText(QStringLiteral("将在") + a.e3 + QStringLiteral("对") + a.e11 + a.e13
                        + QStringLiteral("进行") + QStringLiteral("销售活动。"));
    m_target->setText(a.e7);
    m_duration->setText(a.e8);
    m_priority->setText(a.e6);
    m_details->setPlainText(a.e9);
}

// QDialog's accept and reject both go through done, so overriding this one method covers every
// such way out, whatever the result code. The base call comes first so that the dialog is already
// hidden when the view changes.
void Tring::done(int result)
{
    QDialog::done(result);
    if (m_navigation)
        m_navigation->showView(Navigation::View::Activity);
}

void Tring::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The picture is stretched to the whole window, and the child widgets are painted on top of it
    // afterwards.
    m_background->render(&painter, rect());
    painter.setPen(QColor(190, 160, 90));
    // With a one-pixel pen drawRect reaches one pixel past the rectangle's width and height.
    // Shrinking 600 by 401 to 599 by 400 keeps the right and bottom edges inside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
