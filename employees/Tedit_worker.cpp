#include "employees/Tedit_worker.h"

#include "data/TData_in.h"
#include "lookups/LookupEditors.h"
#include "widgets/FieldBinding.h"
#include "widgets/FixedWindow.h"
#include "widgets/PlainTextField.h"
#include "widgets/RecordNavigator.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tedit_worker::Tedit_worker(TData_in *data, LookupEditors &lookups, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_lookups(lookups)
    , m_navigator(new RecordNavigator(RecordNavigator::Post, this))
{
    setObjectName(QStringLiteral("edit_worker"));
    setWindowTitle(QStringLiteral("编辑员工资料"));
    auto *layout = new QVBoxLayout(this);
    m_form.build(data, lookups, this, layout, true);

    RecordSet *employees = data->utm1_all;
    for (auto it = m_form.texts.cbegin(); it != m_form.texts.cend(); ++it)
        FieldBinding::bind(it.value(), employees, it.key());
    FieldBinding::bind(m_form.sex, employees, QStringLiteral("u20"));
    FieldBinding::bind(m_form.status, employees, QStringLiteral("u19"));
    FieldBinding::bind(m_form.department, employees, QStringLiteral("u5"));
    FieldBinding::bind(m_form.position, employees, QStringLiteral("u4"));
    FieldBinding::bind(m_form.notes, employees, QStringLiteral("u21"));

    m_navigator->setRecordSet(employees);
    m_navigator->setHint(RecordNavigator::Post, QStringLiteral("保存"));
    connect(m_navigator, &RecordNavigator::clicked, this, [this](RecordNavigator::Button b) {
        if (b == RecordNavigator::Post)
            accept();
    });
    auto *cancel = new QPushButton(QStringLiteral("取 消"), this);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_navigator);
    buttons->addStretch();
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    makeFixedWindow(this, QSize(640, 620));
}

void Tedit_worker::reject()
{
    m_data->utm1_all->cancel();
    QDialog::reject();
}
