#pragma once

#include <QDialog>
#include <QMap>

class LookupPage;
class QStackedWidget;
class TData_in;

// A lookup-list editor window: one page per list, stacked, one visible at a
// time. The window has no buttons of its own; its close box closes it.
class LookupEditor : public QDialog {
    Q_OBJECT
public:
    // `lists` in page order (page 1 first).
    LookupEditor(TData_in *data, const QList<int> &lists, QWidget *parent = nullptr);

    void showPage(int list);
    LookupPage *page(int list) const;
    LookupPage *visiblePage() const;
    QList<int> lists() const { return m_pages.keys(); }

protected:
    void done(int result) override;

private:
    QStackedWidget *m_stack;
    QMap<int, LookupPage *> m_pages;
};
