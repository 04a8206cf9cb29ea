/*
 * Shows a memo form for one customer or one company and stores the memo as a row of vtv3. A caller
 * first runs one of the two prepare methods, which set the hidden values, then shows the window;
 * showEvent() stamps the date and time and empties the text. save() inserts the row, and accepting
 * and rejecting both end in done(), which puts the ids and the category back to "0". Each prepare
 * method sets only its own id and counts on that reset for the other.
 */
#include "activities/Tnew_beiwang.h"

#include "core/Clock.h"
#include "data/Db.h"
#include "data/TData_in.h"
#include "widgets/FixedWindow.h"
#include "widgets/KeyFilter.h"
#include "widgets/Msg.h"
#include "widgets/PlainTextField.h"
#include "widgets/ValueLabel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

Tnew_beiwang::Tnew_beiwang(TData_in *data, QWidget *parent)
    : QDialog(parent)
    , m_data(data)
    , m_customerName(new ValueLabel(this))
    , m_companyName(new ValueLabel(this))
    , m_date(new ValueLabel(this))
    , m_time(new ValueLabel(this))
    , m_text(new PlainTextField(this))
    , m_ok(new QPushButton(QStringLiteral("确定"), this))
    , m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setObjectName(QStringLiteral("new_beiwang"));
    setWindowTitle(QStringLiteral("创建备忘"));

    m_customerName->setObjectName(QStringLiteral("customerName"));
    m_companyName->setObjectName(QStringLiteral("companyName"));
    m_date->setObjectName(QStringLiteral("writtenDate"));
    m_time->setObjectName(QStringLiteral("writtenTime"));
    m_text->setObjectName(QStringLiteral("memoText"));
    m_date->setMeaning(QStringLiteral("日期"));
    m_time->setMeaning(QStringLiteral("时间"));
    QFont bold = font();
    bold.setBold(true);
    m_customerName->setFont(bold);
    m_companyName->setFont(bold);
    m_date->setFont(bold);
    m_time->setFont(bold);

    auto *heading = new QHBoxLayout;
    auto *forWhom = new QVBoxLayout;
    auto *nameLine = new QHBoxLayout;
    nameLine->addWidget(new QLabel(QStringLiteral("为"), this));
    nameLine->addWidget(m_customerName);
    nameLine->addWidget(m_companyName);
    nameLine->addStretch();
    forWhom->addLayout(nameLine);
    forWhom->addWidget(new QLabel(QStringLiteral("添加备忘"), this));
    heading->addLayout(forWhom, 1);
    heading->addWidget(m_date, 0, Qt::AlignRight | Qt::AlignTop);
    heading->addWidget(m_time, 0, Qt::AlignRight | Qt::AlignTop);

    auto *box = new QGroupBox(QStringLiteral("备忘内容"), this);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(m_text);
    m_text->setAccessibleName(QStringLiteral("备忘内容"));
    m_text->setTabChangesFocus(true);
    KeyFilter::install(m_text, KeyFilter::Rule::NoSpace);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    m_ok->setDefault(true);
    // With autoDefault off, 取消 does not take the default role from 确定 when it gets the focus.
    m_cancel->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(box, 1);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &Tnew_beiwang::save);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_text->clear();
        reject();
    });
    makeFixedWindow(this, QSize(420, 300));
}

// Stores nothing yet. With aid "12", save() will write j1 "12", j5 "1", j7 "0" and the name in j8,
// and leave j9 empty.
void Tnew_beiwang::prepareCustomerMemo(const QString &aid, const QString &a1)
{
    m_customerId = aid;
    m_customerNameValue = a1;
    // Only the owner's own name is stored; the other name column stays empty.
    m_companyNameValue.clear();
    m_customerName->setText(a1);
    m_customerName->setVisible(true);
    m_companyName->setVisible(false);
    m_category = QStringLiteral("备忘");
    m_kind = QStringLiteral("1");
}

// The mirror case: cid goes to j7 and c1 to j9, with j5 "2" and j1 still at "0".
void Tnew_beiwang::prepareCompanyMemo(const QString &cid, const QString &c1)
{
    m_companyId = cid;
    m_companyNameValue = c1;
    m_customerNameValue.clear();
    m_companyName->setText(c1);
    m_companyName->setVisible(true);
    m_customerName->setVisible(false);
    m_category = QStringLiteral("备忘");
    m_kind = QStringLiteral("2");
}

void Tnew_beiwang::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for example on restoring a minimized
    // window; going on would wipe a half-written memo.
    if (event->spontaneous())
        return;
    // One reading serves both labels, so date and time cannot fall on different sides of midnight.
    // save() stores these labels, which makes the stored time that of opening.
    const QDateTime now = Clock::now();
    m_date->setText(now.toString(QStringLiteral("yyyy-MM-dd")));
    m_time->setText(now.toString(QStringLiteral("HH:mm")));
    m_text->clear();
    m_text->setFocus();
}

void Tnew_beiwang::save()
{
    const QString text = m_text->toPlainText();
    if (text.isEmpty()) {
        Msg::warning(this, QStringLiteral("请填写备忘信息"));
        return;
    }
    const bool stored = Db::exec(
        m_data->Con_data(),
        QStringLiteral("insert into vtv3 (j1,j2,j3,j4,j5,j6,j7,j8,j9) values (:a,:b,:c,:d,:e,:f,:g,:h,:i)"),
        {{QStringLiteral(":a"), m_customerId},
         {QStringLiteral(":b"), m_date->text()},
         {QStringLiteral(":c"), m_time->text()},
         {QStringLiteral(":d"), text},
         {QStringLiteral(":e"), m_kind},
         {QStringLiteral(":f"), m_category},
         {QStringLiteral(":g"), m_companyId},
         {QStringLiteral(":h"), m_customerNameValue},
         {QStringLiteral(":i"), m_companyNameValue}});
    // A failed insert keeps the window open with its text, so the user can try again.
    if (!stored)
        return;
    // accept() runs done() and resets the ids, so it has to come after the insert that binds them.
    accept();
    m_data->vtv3_all->reopen();
}

// Kind and names are not reset, as both prepare methods overwrite them.
void Tnew_beiwang::done(int result)
{
    m_category = QStringLiteral("0");
    m_customerId = QStringLiteral("0");
    m_companyId = QStringLiteral("0");
    QDialog::done(result);
}
