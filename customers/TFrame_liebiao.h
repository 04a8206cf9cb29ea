#pragma once

#include "widgets/ListView.h"

class TData_in;
class Navigation;
class CustomerWindows;
class ActivityWindows;
class AnalysisWindows;

// The 客户列表 view of the main window: all customers (or the subset a search
// or a company left in atc1_all), and the commands on the selected customer.
class TFrame_liebiao : public ListView {
    Q_OBJECT
public:
    TFrame_liebiao(TData_in *data, Navigation *navigation, CustomerWindows &customerWindows,
                   ActivityWindows &activityWindows, AnalysisWindows &analysisWindows,
                   QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;

private:
    void addCommands();
    QWidget *buildBar();
    // Copies the current customer into the workspace's detail panel while the
    // list is on screen.
    void refreshHeader();
    void openCustomer();
    void newActivity();
    void newAnalysis();
    void newMemo();
    void askDelete();
    bool deleteCustomer();
    void reloadCompany();

    TData_in *m_data;
    Navigation *m_navigation;
    CustomerWindows &m_customers;
    ActivityWindows &m_activities;
    AnalysisWindows &m_analyses;
    QString m_keyToDelete;
};
