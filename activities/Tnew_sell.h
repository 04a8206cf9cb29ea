#pragma once

#include <QDialog>

class TData_in;
class LookupEditors;
class Navigation;
class DatePicker;
class PickOnlyComboBox;
class QButtonGroup;
class QComboBox;
class QLabel;
class PlainTextField;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class TimePicker;

// The "创建销售活动" window: a new activity for the selected customer.
class Tnew_sell : public QDialog {
    Q_OBJECT
public:
    Tnew_sell(TData_in *data, LookupEditors &lookups, Navigation *navigation, QWidget *parent = nullptr);

    // The customer the new activity is for: key and names shown in the form.
    void setCustomer(const QString &aid, const QString &a1, const QString &a2, const QString &a12);

    // The three kinds, in the order of their buttons.
    enum Kind { Communication, Visit, Plan };

protected:
    void showEvent(QShowEvent *event) override;

private:
    void reset();
    void chooseKind(int kind);
    void openTargetList();
    void save();

    TData_in *m_data;
    LookupEditors &m_lookups;
    Navigation *m_navigation;
    QLabel *m_customerName;
    QLabel *m_customerAddress;
    QLabel *m_customerEnglish;
    QTabWidget *m_tabs;
    QButtonGroup *m_kinds;
    QList<QRadioButton *> m_kindButtons;
    PickOnlyComboBox *m_priority;
    PickOnlyComboBox *m_duration;
    DatePicker *m_date;
    TimePicker *m_time;
    QStackedWidget *m_targetPlace;
    QList<QComboBox *> m_targets;  // one per kind, each keeps its own choice
    QPushButton *m_targetList;
    PlainTextField *m_details;
    QPushButton *m_ok;
    QPushButton *m_cancel;

    // Hidden values
    QString m_aid;
    QString m_a1;
    QString m_a2;
    QString m_a12;
    int m_kind = Communication;
    QString m_remind = QStringLiteral("0");
};
