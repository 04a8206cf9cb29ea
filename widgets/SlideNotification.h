#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

class QLabel;
class QPropertyAnimation;

// A small notification that slides up at the bottom-right corner of the
// desktop, stays a while and slides away. It never takes the focus from the
// user's work and takes no input. Several notifications stack upwards
// instead of covering each other.
class SlideNotification : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QSize size;
        int displayMs;
        QColor gradientTop;  // runs down to white
        int titlePixels;
        int textPixels;
        bool tiled;          // a faint tiled pattern over the gradient
        bool handOverText;
    };
    // After a new activity: 220 x 100, 4 seconds.
    static Look newActivityLook();
    // A due activity: 260 x 170, 25 seconds.
    static Look reminderLook();

    // Shows a notification; it deletes itself when it has slid away.
    // Loads the typefaces of `look` ahead, so that its first showing is quick.
    static void prepare(const Look &look);
    static SlideNotification *popup(const QString &title, const QString &text, const Look &look);

    // Notifications still on the desktop, oldest first.
    static QList<SlideNotification *> visibleNotifications();
    // Replaces every display time (tests); 0 or less restores the looks' own times.
    static void setDisplayTimeOverride(int milliseconds);
    // Removes every notification at once.
    static void closeAll();

    QString title() const;
    QString text() const;
    int displayMs() const { return m_displayMs; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    SlideNotification(const QString &title, const QString &text, const Look &look);
    void slideIn();
    void slideAway();
    QPoint restingPlace() const;

    Look m_look;
    QLabel *m_title;
    QLabel *m_text;
    int m_displayMs;
    QPropertyAnimation *m_animation;
    QPointer<QWidget> m_userWindow;  // the window the user works in
};
