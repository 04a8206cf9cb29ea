#include "employees/Tfind_worker.h"

#include "data/ContainsSearch.h"
#include "data/TData_in.h"
#include "widgets/DateTimePickers.h"
#include "widgets/FixedWindow.h"
#include "widgets/Msg.h"
#include "widgets/SearchFields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using SearchFields::addRow;

Tfind_worker::Tfind_worker(TData_in *data, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("find_worker"));
    setWindowTitle(QStringLiteral("搜索员工"));
    const QString mc1 = QStringLiteral("mc1");

    auto *basic = new QGroupBox(QStringLiteral("基本信息"), this);
    m_chineseName = SearchFields::text(basic, QStringLiteral("中文名"));
    m_englishName = SearchFields::text(basic, QStringLiteral("英文名"));
    m_sex = SearchFields::choice(basic, QStringLiteral("性别"), {QStringLiteral("男"), QStringLiteral("女")});
    m_ethnicGroup = SearchFields::text(basic, QStringLiteral("民族"));
    m_idCard = SearchFields::text(basic, QStringLiteral("身份证号"));
    m_education = SearchFields::text(basic, QStringLiteral("学历"));
    m_school = SearchFields::text(basic, QStringLiteral("毕业学校"));
    m_fieldOfStudy = SearchFields::text(basic, QStringLiteral("所学专业"));
    m_yearsOfWork = SearchFields::text(basic, QStringLiteral("工作年限"));
    m_nativePlace = SearchFields::text(basic, QStringLiteral("籍贯"));
    auto *basicGrid = new QGridLayout(basic);
    addRow(basicGrid, QStringLiteral("中文名:"), m_chineseName);
    addRow(basicGrid, QStringLiteral("英文名:"), m_englishName, 2);
    addRow(basicGrid, QStringLiteral("性  别:"), m_sex);
    addRow(basicGrid, QStringLiteral("民  族:"), m_ethnicGroup, 2);
    addRow(basicGrid, QStringLiteral("身份证号:"), m_idCard);
    addRow(basicGrid, QStringLiteral("学    历:"), m_education, 2);
    addRow(basicGrid, QStringLiteral("毕业学校:"), m_school);
    addRow(basicGrid, QStringLiteral("所学专业:"), m_fieldOfStudy, 2);
    addRow(basicGrid, QStringLiteral("工作年限:"), m_yearsOfWork);
    addRow(basicGrid, QStringLiteral("籍    贯:"), m_nativePlace, 2);

    auto *work = new QGroupBox(QStringLiteral("工作信息"), this);
    m_status = SearchFields::list(work, QStringLiteral("状态"), data->vx(17), mc1);
    m_department = SearchFields::list(work, QStringLiteral("部门"), data->vx(18), mc1);
    m_position = SearchFields::list(work, QStringLiteral("职务"), data->vx(19), mc1);
    m_joined = new SearchDateField(work);
    m_joined->setAccessibleName(QStringLiteral("入司时间"));
    m_confirmed = new SearchDateField(work);
    m_confirmed->setAccessibleName(QStringLiteral("转正时间"));
    auto *workGrid = new QGridLayout(work);
    addRow(workGrid, QStringLiteral("状  态:"), m_status);
    addRow(workGrid, QStringLiteral("部  门:"), m_department, 2);
    addRow(workGrid, QStringLiteral("职  务:"), m_position);
    addRow(workGrid, QStringLiteral("入司时间:"), m_joined, 2);
    addRow(workGrid, QStringLiteral("转正时间:"), m_confirmed);

    auto *contact = new QGroupBox(QStringLiteral("联系方式"), this);
    m_residence = SearchFields::text(contact, QStringLiteral("居住地"));
    m_postcode = SearchFields::text(contact, QStringLiteral("邮编"));
    m_phone = SearchFields::text(contact, QStringLiteral("电话"));
    m_mobile = SearchFields::text(contact, QStringLiteral("手机"));
    m_email = SearchFields::text(contact, QStringLiteral("E-mail"));
    auto *contactGrid = new QGridLayout(contact);
    addRow(contactGrid, QStringLiteral("居住地:"), m_residence);
    addRow(contactGrid, QStringLiteral("邮 编:"), m_postcode, 2);
    addRow(contactGrid, QStringLiteral("电  话:"), m_phone);
    addRow(contactGrid, QStringLiteral("手 机:"), m_mobile, 2);
    addRow(contactGrid, QStringLiteral("E-mail:"), m_email);

    for (QGridLayout *grid : {basicGrid, workGrid, contactGrid}) {
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);
    }

    QPushButton *searchButton = SearchFields::searchButton(this);
    connect(searchButton, &QPushButton::clicked, this, &Tfind_worker::search);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(basic);
    layout->addWidget(work);
    layout->addWidget(contact);
    layout->addWidget(searchButton, 0, Qt::AlignRight);

    makeFixedWindow(this, sizeHint().expandedTo(QSize(560, 0)));
}

void Tfind_worker::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        clearFields();
    QDialog::showEvent(event);
}

void Tfind_worker::clearFields()
{
    for (QLineEdit *field : {m_chineseName, m_englishName, m_ethnicGroup, m_idCard, m_education, m_school,
                             m_fieldOfStudy, m_yearsOfWork, m_nativePlace, m_residence, m_postcode,
                             m_phone, m_mobile, m_email})
        field->clear();
    for (QComboBox *box : {m_sex, m_status, m_department, m_position})
        SearchFields::clear(box);
    // The pickers keep the dates they show.
    m_joined->forget();
    m_confirmed->forget();
}

void Tfind_worker::search()
{
    RecordSet *employees = m_data->utm1_all;
    const QList<ContainsSearch::Criterion> criteria{
        {QStringLiteral("u1"), m_chineseName->text()},
        {QStringLiteral("u2"), m_englishName->text()},
        {QStringLiteral("u20"), SearchFields::textOf(m_sex)},
        {QStringLiteral("u6"), m_ethnicGroup->text()},
        {QStringLiteral("u8"), m_idCard->text()},
        {QStringLiteral("u9"), m_education->text()},
        {QStringLiteral("u10"), m_school->text()},
        {QStringLiteral("u11"), m_fieldOfStudy->text()},
        {QStringLiteral("u12"), m_yearsOfWork->text()},
        {QStringLiteral("u7"), m_nativePlace->text()},
        {QStringLiteral("u19"), SearchFields::textOf(m_status)},
        {QStringLiteral("u5"), SearchFields::textOf(m_department)},
        {QStringLiteral("u4"), SearchFields::textOf(m_position)},
        {QStringLiteral("u17"), m_joined->criterion()},
        {QStringLiteral("u18"), m_confirmed->criterion()},
        {QStringLiteral("u13"), m_residence->text()},
        {QStringLiteral("u14"), m_postcode->text()},
        {QStringLiteral("u15"), m_phone->text()},
        {QStringLiteral("u16"), m_mobile->text()},
        {QStringLiteral("u22"), m_email->text()},
    };
    if (!ContainsSearch::run(employees, criteria, QStringLiteral("uid")))
        return;
    accept();
    if (employees->isEmpty())
        Msg::information(parentWidget(), QStringLiteral("没有找到记录"));
}
