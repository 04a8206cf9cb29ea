#pragma once

#include "widgets/ListView.h"

#include <QMap>

class TData_in;
class CompanyWindows;
class ActivityWindows;
class Settings;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class RecordGrid;
class ValueLabel;

// The 公司 view of the main window: the company list, the current company's
// details, and in tabs its description, memos, customers and the credit
// inquiry.
class TFrame_fenzu : public ListView {
    Q_OBJECT
public:
    // The tabs below the details, in their order.
    enum class Tab { Description, Memos, Customers, Credit };

    TFrame_fenzu(TData_in *data, CompanyWindows &companyWindows, ActivityWindows &activityWindows,
                 const Settings &settings, QWidget *parent = nullptr);

    // Brings the "描述" tab of the company details to the front.
    void showDescriptionTab();

    void showTab(Tab tab);
    Tab currentTab() const;
    // The rating whose picture shows (0 before any company had a rating).
    int rating() const { return m_rating; }

    // The memo and customer tables scroll as usual: only the company list
    // steps records with the mouse wheel. deletePanel() deletes the current
    // company, memoDeletePanel() the selected memo.
    RecordGrid *memoGrid() const { return m_memos; }
    RecordGrid *customerGrid() const { return m_customers; }
    DeletePanel *memoDeletePanel() const { return m_memoDeletePanel; }

private:
    void addButtons();
    QWidget *buildDetails();
    QWidget *buildTabs();
    ValueLabel *display(const QString &name);
    // The current company changed (or the list was re-run): details,
    // rating picture, and back to "描述".
    void companyChanged();
    void showDetails();
    void setRating(const QString &c17);
    void tabOpened(int index);
    void newMemo();
    void askDeleteCompany();
    bool deleteCompany();
    void askDeleteMemo();

    TData_in *m_data;
    CompanyWindows &m_companies;
    ActivityWindows &m_activities;
    const Settings &m_settings;
    QWidget *m_content = nullptr;
    QWidget *m_title = nullptr;
    RecordGrid *m_memos;
    RecordGrid *m_customers;
    QTabWidget *m_tabs = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QMap<QString, QLabel *> m_labels;
    QList<QLabel *> m_ratingPictures;
    int m_rating = 0;
    DeletePanel *m_memoDeletePanel = nullptr;
    QString m_cidToDelete;
};
