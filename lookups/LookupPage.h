#pragma once

#include <QWidget>

class RecordGrid;
class RecordNavigator;
class RecordSet;

// One lookup list in its editor: an insert / delete / save navigator over an
// editable one-column grid of the list's entries.
class LookupPage : public QWidget {
    Q_OBJECT
public:
    LookupPage(RecordSet *list, QWidget *parent = nullptr);

    RecordSet *list() const { return m_list; }
    RecordGrid *grid() const { return m_grid; }
    RecordNavigator *navigator() const { return m_navigator; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RecordSet *m_list;
    RecordNavigator *m_navigator;
    RecordGrid *m_grid;
};
