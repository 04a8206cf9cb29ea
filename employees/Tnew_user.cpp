/*
 * Collects the details of one new employee in the form that m_form builds and inserts them as a
 * row of utm1. Each showing first puts both date pickers on today. The OK button then leads
 * through a check of the required fields, the insert, a reload of the shared list and the closing
 * of the window; a failed check or insert returns early, so the window stays open with the entries
 * in place.
 */
#include "employees/Tnew_user.h"

#include "data/Db.h"
#include "data/TData_in.h"
#include "lookups/LookupEditors.h"
#include "widgets/DateTimePickers.h"
#include "widgets/FixedWindow.h"
#include "widgets/Msg.h"
#include "widgets/PlainTextField.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tnew_user::Tnew_user(TData_in *data, LookupEditors &lookups, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_lookups(lookups)
{
    setObjectName(QStringLiteral("new_user"));
    setWindowTitle(QStringLiteral("创建新员工"));
    auto *layout = new QVBoxLayout(this);
    m_form.build(data, lookups, this, layout, false);

    auto *ok = new QPushButton(QStringLiteral("确 定"), this);
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("取 消"), this);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &Tnew_user::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    makeFixedWindow(this, QSize(640, 620));
}

void Tnew_user::showEvent(QShowEvent *event)
{
    m_form.joined->setToday();
    m_form.confirmed->setToday();
    QDialog::showEvent(event);
}

void Tnew_user::save()
{
    // The field looked up is used unchecked, so only columns the form built a text field for may
    // be passed.
    auto text = [this](const char *column) { return m_form.texts.value(QString::fromLatin1(column))->text(); };
    if (text("u1").isEmpty() || m_form.sex->currentText().isEmpty() || text("u8").isEmpty()
        || m_form.status->currentIndex() < 0) {
        Msg::warning(this, QStringLiteral("请将标有*号项填写完整"));
        return;
    }
    QVariantMap values;
    // Each column doubles as its placeholder, "u1" being bound as ":u1"; a column added here must
    // also go into the statement below. The other seven values come from pickers, lists and the
    // notes and are read one by one.
    for (const char *column : {"u1", "u2", "u6", "u7", "u8", "u9", "u10", "u11", "u12", "u13", "u14", "u15",
                               "u16", "u22"})
        values.insert(QStringLiteral(":") + QString::fromLatin1(column), Db::text(text(column)));
    values.insert(QStringLiteral(":u17"), Db::text(m_form.joined->storedText()));
    values.insert(QStringLiteral(":u18"), Db::text(m_form.confirmed->storedText()));
    values.insert(QStringLiteral(":u19"), Db::text(m_form.status->currentText()));
    values.insert(QStringLiteral(":u20"), Db::text(m_form.sex->currentText()));
    values.insert(QStringLiteral(":u21"), Db::text(m_form.notes->toPlainText()));
    values.insert(QStringLiteral(":u4"), Db::text(m_form.position->currentText()));
    values.insert(QStringLiteral(":u5"), Db::text(m_form.department->currentText()));
    if (!Db::exec(m_data->Con_data(),
                  QStringLiteral("insert into utm1 (u1,u2,u6,u7,u8,u9,u10,u11,u12,u13,u14,u15,u16,u17,u18,u19,"
                                 "u20,u21,u22,u4,u5)values (:u1,:u2,:u6,:u7,:u8,:u9,:u10,:u11,:u12,:u13,:u14,"
                                 ":u15,:u16,:u17,:u18,:u19,:u20,:u21,:u22,:u4,:u5)"),
                  values))
        return;
    // Reopened before accept(), so whatever reacts to the acceptance runs after the reload.
    m_data->utm1_all->reopen();
    accept();
}
