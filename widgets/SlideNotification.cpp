/*
 * Slides small frameless windows up from below the primary screen's desktop area, holds them and
 * slides them down again. popup() builds a window, slideIn() picks its place and starts both the
 * animation and a timer, and the timer leads to slideAway(), whose end closes and so deletes the
 * window. A shared list of guarded pointers lets a new window find the places already taken. One
 * animation object serves both directions.
 */
#include "widgets/SlideNotification.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QFontMetrics>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The pointers turn null when a notification deletes itself, so readers must test each one;
// popup() later sweeps the null entries out.
QList<QPointer<SlideNotification>> &live()
{
    static QList<QPointer<SlideNotification>> list;
    return list;
}

// Zero means no override. It is read in the constructor, so a change does not reach notifications
// already built.
int &displayOverride()
{
    static int ms = 0;
    return ms;
}

const int SlideMs = 400;
const int Gap = 4;

QFont songFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("Noto Serif CJK SC"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QRect desktopArea()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

SlideNotification::Look SlideNotification::newActivityLook()
{
    return {QSize(220, 100), 4000, QColor(255, 255, 193), 12, 14, false, false};
}

SlideNotification::Look SlideNotification::reminderLook()
{
    return {QSize(260, 170), 25000, QColor(255, 255, 204), 12, 12, true, true};
}

SlideNotification::SlideNotification(const QString &title, const QString &text, const Look &look)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::WindowDoesNotAcceptFocus)
    , m_look(look)
    , m_title(new QLabel(title, this))
    , m_text(new QLabel(text, this))
    , m_displayMs(displayOverride() > 0 ? displayOverride() : look.displayMs)
    , m_animation(new QPropertyAnimation(this, "pos", this))
{
    setObjectName(QStringLiteral("slideNotification"));
    // Showing the window must not activate it, and closing it must delete it, since popup()
    // allocates it and nothing else frees it after the slide.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(look.size);
    setAccessibleName(title);
    setAccessibleDescription(text);

    m_title->setFont(songFont(look.titlePixels, true));
    m_text->setFont(songFont(look.textPixels, false));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    if (look.handOverText)
        m_text->setCursor(Qt::PointingHandCursor);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(m_title);
    layout->addWidget(m_text, 1);
}

void SlideNotification::prepare(const Look &look)
{
    const QString sample = QStringLiteral("销售活动提醒将在对进行目标");
    // Measuring makes Qt load the font now; the rectangles are not needed. The sizes and weights
    // must match those the constructor sets, or a different font is loaded.
    QFontMetrics(songFont(look.titlePixels, true)).boundingRect(sample);
    QFontMetrics(songFont(look.textPixels, false)).boundingRect(sample);
}

SlideNotification *SlideNotification::popup(const QString &title, const QString &text, const Look &look)
{
    auto *n = new SlideNotification(title, text, look);
    live().removeIf([](const QPointer<SlideNotification> &p) { return p.isNull(); });
    n->slideIn();
    live() << n;
    return n;
}

QList<SlideNotification *> SlideNotification::visibleNotifications()
{
    QList<SlideNotification *> result;
    for (const auto &p : live()) {
        if (p)
            result << p.data();
    }
    return result;
}

void SlideNotification::setDisplayTimeOverride(int milliseconds)
{
    displayOverride() = milliseconds;
}

void SlideNotification::closeAll()
{
    // Deleting a window nulls its entry but leaves the list's length alone, so the loop stays
    // valid; the entries are dropped afterwards.
    for (const auto &p : live()) {
        if (p)
            delete p.data();
    }
    live().clear();
}

QString SlideNotification::title() const
{
    return m_title->text();
}

QString SlideNotification::text() const
{
    return m_text->text();
}

QPoint SlideNotification::restingPlace() const
{
    // Above the highest notification still showing, so none is covered.
    const QRect area = desktopArea();
    // Uses where each animation ends, not where the window is now, so one still sliding up counts
    // at its final place. QRect::bottom() is the last pixel inside, hence the + 1. On a 1024 x 768
    // area at the origin, a 220 x 100 notification rests at (800, 668); a second one gets bottom
    // 668 - 4 = 664 and rests at y 564.
    int bottom = area.bottom() + 1;
    for (const auto &p : live()) {
        if (p && p != this)
            bottom = qMin(bottom, p->m_animation->endValue().toPoint().y() - Gap);
    }
    if (bottom - height() < area.top())  // the column is full: start again at the bottom
        bottom = area.bottom() + 1;
    return QPoint(area.right() + 1 - width() - Gap, bottom - height());
}

void SlideNotification::slideIn()
{
    // Must be read before show(), while the user's own window is still the active one; event()
    // hands activation back to it.
    m_userWindow = QApplication::activeWindow();
    const QPoint rest = restingPlace();
    m_animation->setDuration(SlideMs);
    m_animation->setStartValue(QPoint(rest.x(), desktopArea().bottom() + 1));
    m_animation->setEndValue(rest);
    move(m_animation->startValue().toPoint());
    show();
    m_animation->start();
    // The slide takes 400 ms, so adding it makes the display time count from arrival: a 4000 ms
    // look starts to leave after 4400 ms. With this object as context, the timer does nothing if
    // closeAll() has deleted it first.
    QTimer::singleShot(SlideMs + m_displayMs, this, &SlideNotification::slideAway);
}

void SlideNotification::slideAway()
{
    // Slides down out of the desktop, then closes (and deletes itself).
    m_animation->stop();
    // Starts from the current position, so the window does not jump if the first slide has not
    // quite ended.
    const QPoint from = pos();
    m_animation->setStartValue(from);
    m_animation->setEndValue(QPoint(from.x(), desktopArea().bottom() + 1));
    // Connected here and not in the constructor, because the end of the upward slide would
    // otherwise close the window as well.
    connect(m_animation, &QPropertyAnimation::finished, this, &QWidget::close);
    m_animation->start();
}

bool SlideNotification::event(QEvent *event)
{
    // Where the window system activates it anyway, the user's window gets
    // the activation (and with it its focused field) straight back.
    if (event->type() == QEvent::WindowActivate && m_userWindow && m_userWindow != this)
        m_userWindow->activateWindow();
    return QWidget::event(event);
}

void SlideNotification::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, m_look.gradientTop);
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(rect(), gradient);
    if (m_look.tiled)
        painter.fillRect(rect(), QBrush(QColor(230, 215, 150, 70), Qt::Dense7Pattern));
    painter.setPen(QColor(200, 180, 110));
    // A one-pixel outline is drawn one pixel wider and taller than its rectangle; without the - 1
    // the right and bottom edges would fall outside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
