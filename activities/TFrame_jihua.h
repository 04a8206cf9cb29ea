#pragma once

#include <QWidget>

class TData_in;
class ActivityWindows;
class DeletePanel;
class QComboBox;
class QToolBar;
class QToolButton;
class RecordGrid;
class RecordNavigator;

// The 销售活动 view of the main window: every customer's activities, filtered
// by kind, closed, deleted, searched and printed.
class TFrame_jihua : public QWidget {
    Q_OBJECT
public:
    TFrame_jihua(TData_in *data, ActivityWindows &activityWindows, QWidget *parent = nullptr);

    // The record grids that step records with the mouse wheel.
    QList<RecordGrid *> recordGrids() const;

    QToolButton *toolButton(const QString &caption) const;
    QComboBox *kindFilter() const { return m_kindFilter; }
    RecordGrid *grid() const { return m_grid; }
    DeletePanel *deletePanel() const { return m_deletePanel; }

private:
    QToolButton *addTool(const QString &caption, const QString &hint, const QString &icon);
    void closeActivity();
    void deleteActivity();
    void refresh();
    void search();
    void report();

    TData_in *m_data;
    ActivityWindows &m_activities;
    QToolBar *m_toolbar;
    QComboBox *m_kindFilter;
    RecordNavigator *m_navigator;
    RecordGrid *m_grid;
    QWidget *m_listArea;
    DeletePanel *m_deletePanel;
};
