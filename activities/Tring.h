#pragma once

#include <QDialog>

class Navigation;
class QLabel;
class ValueLabel;
class QPlainTextEdit;
class QSvgRenderer;
class QToolButton;

// The "销售活动提醒" window: a borderless window with the particulars of the
// activity whose minute has come. Leaving it shows the activity view.
class Tring : public QDialog {
    Q_OBJECT
public:
    explicit Tring(Navigation *navigation, QWidget *parent = nullptr);

    struct Activity {
        QString e3, e5, e6, e7, e8, e9, e11, e12, e13;
    };
    void setActivity(const Activity &activity);

    // "确定", the corner picture and Escape all acknowledge the reminder.
    void done(int result) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Navigation *m_navigation;
    ValueLabel *m_sentence;
    ValueLabel *m_target;
    ValueLabel *m_duration;
    ValueLabel *m_priority;
    QPlainTextEdit *m_details;
    QToolButton *m_corner;
    QSvgRenderer *m_background;
};
