#pragma once

#include <QWidget>

struct Forms;
class QTabWidget;
class RecordGrid;

// The customer workspace view: one customer's activities, memos and analyses.
class TFrame_lianxiren : public QWidget {
    Q_OBJECT
public:
    // The tabs, in their order.
    enum class Tab { Memos, Activities, Analyses, Company, Supplement, Credit };

    explicit TFrame_lianxiren(Forms &forms, QWidget *parent = nullptr);

    // Brings a tab to the front.
    void showTab(Tab tab);
    Tab currentTab() const;

    QList<RecordGrid *> recordGrids() const;

private:
    Forms &m_forms;
    QTabWidget *m_tabs;
    RecordGrid *m_activities;
    RecordGrid *m_memos;
    RecordGrid *m_analyses;
};
