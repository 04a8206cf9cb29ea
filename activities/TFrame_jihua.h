#pragma once

#include "widgets/ListView.h"

class TData_in;
class ActivityWindows;
class QComboBox;

// The 销售活动 view of the main window: every customer's activities, filtered
// by kind, closed, deleted, searched and printed.
class TFrame_jihua : public ListView {
    Q_OBJECT
public:
    TFrame_jihua(TData_in *data, ActivityWindows &activityWindows, QWidget *parent = nullptr);

    QComboBox *kindFilter() const { return m_kindFilter; }

private:
    void closeActivity();

    TData_in *m_data;
    ActivityWindows &m_activities;
    QComboBox *m_kindFilter;
};
