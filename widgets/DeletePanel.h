#pragma once

#include <QFrame>
#include <QPointer>
#include <functional>

class QLabel;
class QPushButton;
class RecordNavigator;
class RecordSet;

// The delete confirmation panel shown over a view's grid: a title, the
// question, "点击减号删除", a delete-only navigator that asks nothing more, and
// a cancel button ("取 消" unless the view names it otherwise). While it shows,
// the named widgets of the view are disabled, and it says so (openChanged) so
// that the window it is in disables its own navigation; every way out enables
// them again.
class DeletePanel : public QFrame {
    Q_OBJECT
public:
    explicit DeletePanel(QWidget *parent);

    // `text` may hold several lines.
    void setTexts(const QString &title, const QString &text);
    // The cancel button's caption, which is also its accessible name.
    void setCancelCaption(const QString &caption);
    void setRecordSet(RecordSet *records);
    // The minus button runs `action` instead of deleting the current row
    // itself; when it returns false the panel stays open.
    void setDeleteAction(std::function<bool()> action);
    // The widgets of the view to disable while the panel shows.
    void setWidgetsToDisable(const QList<QWidget *> &widgets);

    // Shows the panel centred over its parent and disables the rest.
    void open();
    bool isOpen() const { return isVisible(); }

    RecordNavigator *navigator() const { return m_navigator; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    // The minus button deleted the current row; the panel is closed already.
    void deleted();
    void cancelled();
    // The panel opened (true) or closed (false).
    void openChanged(bool open);

private:
    void closePanel();
    void setRestEnabled(bool enabled);

    QLabel *m_title;
    QLabel *m_text;
    RecordNavigator *m_navigator;
    QPushButton *m_cancel;
    QList<QPointer<QWidget>> m_disable;
};
