#pragma once

#include <QMap>
#include <QWidget>

class TData_in;
class Navigation;
class CustomerWindows;
class ActivityWindows;
class AnalysisWindows;
class Settings;
class ActivityKindFilter;
class DeletePanel;
class QLabel;
class ValueLabel;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class RecordGrid;
class RecordSet;

// The customer workspace view: one customer's details, and in tabs the memos,
// activities and analyses loaded for that customer, the company, the
// supplementary data and the credit inquiry.
class TFrame_lianxiren : public QWidget {
    Q_OBJECT
public:
    // The tabs, in their order.
    enum class Tab { Memos, Activities, Analyses, Company, Supplement, Credit };

    TFrame_lianxiren(TData_in *data, Navigation *navigation, CustomerWindows &customerWindows,
                     ActivityWindows &activityWindows, AnalysisWindows &analysisWindows,
                     const Settings &settings, QWidget *parent = nullptr);

    // Brings a tab to the front.
    void showTab(Tab tab);
    Tab currentTab() const;

    QList<RecordGrid *> recordGrids() const;

    // Copies the current customer of `customers` into the detail panel
    // (called by the customer list). The grade picture is left as it is.
    void showCustomer(const RecordSet *customers);
    // The value of a column as last copied into the detail panel.
    QString customerValue(const QString &column) const { return m_customer.value(column); }
    // The company key a14 shown in the detail panel.
    QString companyKey() const { return customerValue(QStringLiteral("a14")); }

    // Shows the grade picture of "1" ... "5"; any other value leaves it.
    void setGrade(const QString &a11);
    // The grade whose picture shows (5 before any customer was opened).
    int grade() const { return m_grade; }

    RecordGrid *memoGrid() const { return m_memos; }
    RecordGrid *activityGrid() const { return m_activities; }
    RecordGrid *analysisGrid() const { return m_analyses; }
    ActivityKindFilter *kindFilter() const { return m_kindFilter; }
    DeletePanel *memoDeletePanel() const { return m_memoDeletePanel; }

private:
    QWidget *buildDetailPanel();
    QWidget *buildCompanyTab();
    QWidget *buildSupplementTab();
    QWidget *buildGridTab(RecordGrid *grid, const QList<QWidget *> &strip);
    QToolBar *buildToolBar();
    void showCompany();
    void newActivity();
    void newAnalysis();
    void newMemo();
    void closeActivity();
    void followUpAnalysis();
    ValueLabel *display(const QString &name);

    TData_in *m_data;
    Navigation *m_navigation;
    CustomerWindows &m_customers;
    ActivityWindows &m_activityWindows;
    AnalysisWindows &m_analysisWindows;
    const Settings &m_settings;
    QToolBar *m_toolBar = nullptr;
    QWidget *m_detailPanel = nullptr;
    QTabWidget *m_tabs;
    ActivityKindFilter *m_kindFilter = nullptr;
    DeletePanel *m_memoDeletePanel = nullptr;
    RecordGrid *m_activities;
    RecordGrid *m_memos;
    RecordGrid *m_analyses;
    QMap<QString, QString> m_customer;
    QMap<QString, QLabel *> m_labels;  // display fields by name
    QPlainTextEdit *m_description = nullptr;
    QPlainTextEdit *m_companyDescription = nullptr;
    QList<QLabel *> m_gradePictures;
    int m_grade = 5;
};
