#pragma once

#include <QComboBox>

class RecordSet;

// The drop-down "全部" / "沟通" / "拜访" / "计划" over the activities: choosing
// a kind re-runs them as every customer's activities of that kind, newest
// first; "全部" brings back every activity. Other typed text does nothing.
class ActivityKindFilter : public QComboBox {
    Q_OBJECT
public:
    ActivityKindFilter(RecordSet *activities, QWidget *parent = nullptr);

private:
    void apply(const QString &text);

    RecordSet *m_activities;
};
