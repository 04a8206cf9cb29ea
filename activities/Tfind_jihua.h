#pragma once

#include "widgets/SearchDialog.h"

class QButtonGroup;
class QComboBox;
class TData_in;

// The "搜索销售活动" window: narrows the shared activity list to the
// activities of one kind matching the other fields. It runs no search while
// no kind is chosen and never reports an empty result.
class Tfind_jihua : public SearchDialog {
    Q_OBJECT
public:
    explicit Tfind_jihua(TData_in *data, QWidget *parent = nullptr);

private:
    void clearFields() override;
    void showTargetOfKind(int kind);
    void search() override;

    TData_in *m_data;
    QButtonGroup *m_kinds;         // e5: ids 0 沟通, 1 拜访, 2 计划
    QList<QComboBox *> m_targets;  // e7, one per kind (lists vx3, vx4, vx5)
};
