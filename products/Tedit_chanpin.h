#pragma once

#include <QDialog>

class TData_in;
class NumberField;
class RecordNavigator;

// The "修改产品信息" window: edits the current product in place.
class Tedit_chanpin : public QDialog {
    Q_OBJECT
public:
    explicit Tedit_chanpin(TData_in *data, QWidget *parent = nullptr);

    RecordNavigator *navigator() const { return m_navigator; }

    // 取 消 and the close box drop what was typed.
    void reject() override;

private:
    // Before saving: the numbers must be whole numbers that fit; they are
    // then written as numbers.
    bool checkNumbers();

    TData_in *m_data;
    QList<QPair<NumberField *, QString>> m_numbers;  // field, caption
    RecordNavigator *m_navigator;
};
