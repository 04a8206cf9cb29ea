#include "app/AppLook.h"

#include "app/SystemFonts.h"
#include "widgets/Shaping.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleOption>

namespace {

// The two arrows of a menu bar's or a tool bar's overflow button, drawn at
// any size in the button text's colour.
class OverflowArrows : public QIconEngine {
public:
    explicit OverflowArrows(Qt::ArrowType direction)
        : m_direction(direction)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const QPalette::ColorGroup group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
        const qreal side = qMin(rect.width(), rect.height());
        // Two arrow heads pointing right, side by side, turned as asked.
        QPainterPath arrows;
        for (const qreal x : {0.25, 0.5}) {
            arrows.moveTo(x * side, 0.25 * side);
            arrows.lineTo((x + 0.2) * side, 0.5 * side);
            arrows.lineTo(x * side, 0.75 * side);
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
        painter->translate(side / 2, side / 2);
        painter->rotate(m_direction == Qt::LeftArrow ? 180 : m_direction == Qt::DownArrow ? 90 : 0);
        painter->translate(-side / 2, -side / 2);
        painter->setPen(QPen(QApplication::palette().color(group, QPalette::ButtonText), qMax(1.0, side / 10),
                             Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPath(arrows);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, picture.rect(), mode, state);
        return picture;
    }

    QIconEngine *clone() const override { return new OverflowArrows(m_direction); }

private:
    Qt::ArrowType m_direction;
};

// The platform's style. Its own overflow arrows are picture files; reading
// one makes Qt load every image-format plugin to ask each whether it reads
// the file, which costs the start-up several milliseconds for the menu bar's
// button that is seldom shown.
class AppStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (which) {
        case SP_ToolBarHorizontalExtensionButton: {
            const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
            return QIcon(new OverflowArrows(direction == Qt::RightToLeft ? Qt::LeftArrow : Qt::RightArrow));
        }
        case SP_ToolBarVerticalExtensionButton:
            return QIcon(new OverflowArrows(Qt::DownArrow));
        default:
            return QProxyStyle::standardIcon(which, option, widget);
        }
    }
};

} // namespace

namespace AppLook {

void install()
{
    QApplication::setStyle(new AppStyle);
    // The interface is Chinese whatever the locale: its text is drawn as a
    // desktop set to Chinese draws it.
    QFont interface = QApplication::font();
    const QStringList families = SystemFonts::chineseFamilies(interface.family());
    if (!families.isEmpty()) {
        interface.setFamilies(families);
        QApplication::setFont(interface);
    }
    // The program's own captions need no shaping; what users type may.
    const QFont captions = Shaping::spared(QApplication::font());
    for (const char *widget : {"QMenuBar", "QMenu", "QToolButton", "QPushButton", "QStatusBar", "QHeaderView", "QTabBar"})
        QApplication::setFont(captions, widget);
}

} // namespace AppLook
