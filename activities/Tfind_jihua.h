#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QRadioButton;
class SearchDateField;
class TData_in;

// The "搜索销售活动" window: narrows the shared activity list to the
// activities of one kind matching the other fields. It runs no search while
// no kind is chosen and never reports an empty result.
class Tfind_jihua : public QDialog {
    Q_OBJECT
public:
    explicit Tfind_jihua(TData_in *data, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void clearFields();
    void showTargetOfKind(int kind);
    void search();

    TData_in *m_data;
    QButtonGroup *m_kinds;            // e5: ids 0 沟通, 1 拜访, 2 计划
    QLineEdit *m_chineseName;         // e11
    QLineEdit *m_englishName;         // e12
    SearchDateField *m_date;          // e3
    QComboBox *m_priority;            // e6
    QComboBox *m_duration;            // e8
    QList<QComboBox *> m_targets;     // e7, one per kind (lists vx3, vx4, vx5)
};
