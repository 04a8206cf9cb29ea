// The insert steps: each kind of record stored through its real "new" dialog,
// beside the database running the statements the program ran: storing the
// same row and reading again what the program reads again after it.
#include "bench/BenchSteps.h"

#include "bench/OwnDatabase.h"

#include "Buttons.h"
#include "Modal.h"
#include "TypeText.h"
#include "app/Forms.h"
#include "app/Ta_main.h"
#include "companies/TFrame_fenzu.h"
#include "customers/TFrame_lianxiren.h"
#include "customers/TFrame_liebiao.h"
#include "employees/TFrame_worker.h"
#include "products/TFrame_chanpin.h"
#include "data/RecordSet.h"
#include "data/TData_in.h"
#include "widgets/RecordGrid.h"
#include "widgets/SlideNotification.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstdio>

namespace {

struct InsertField {
    const char *name;   // the control's accessible name, spaces and colons aside
    const char *typed;  // nullptr: the first entry of the drop-down is picked
};

} // namespace

// One kind of record: how the user reaches its dialog and what they fill in.
struct BenchSteps::InsertStep {
    QString step;
    QString table;
    QString key;
    std::function<void()> goToView;      // not timed
    std::function<QToolButton *()> newButton;
    QList<InsertField> fields;
    QString ok;
    // The record sets the dialog reads again after storing.
    QList<RecordSet *> reread;
};

namespace {

// An accessible name as a screen reader speaks it: "状  态:" is "状态".
QString spoken(QString name)
{
    return name.remove(QLatin1Char(' ')).remove(QLatin1Char(':')).remove(QChar(0xff1a));
}

template <typename T>
T *control(QWidget *window, const QString &name)
{
    for (T *w : window->findChildren<T *>()) {
        if (spoken(w->accessibleName()) == name)
            return w;
    }
    return nullptr;
}

// Fills one field as the user does: types into a text field, or picks the
// first entry of a drop-down with the keyboard.
bool fill(QWidget *window, const InsertField &field)
{
    const QString name = QString::fromUtf8(field.name);
    if (!field.typed) {
        QComboBox *box = control<QComboBox>(window, name);
        if (!box)
            return false;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        return box->currentIndex() == 0;
    }
    QWidget *edit = control<QLineEdit>(window, name);
    if (!edit)
        edit = control<QPlainTextEdit>(window, name);
    if (!edit)
        return false;
    edit->setFocus();
    typeText(edit, QString::fromUtf8(field.typed));
    return true;
}

qint64 newestKey(const QSqlDatabase &db, const QString &table, const QString &key)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("select max(%1) from %2").arg(key, table)) && q.next() ? q.value(0).toLongLong() : 0;
}

} // namespace

void BenchSteps::measureInserts()
{
    TData_in *d = m_forms->Data_in;
    Ta_main *m = m_forms->a_main;
    auto navigate = [](QToolButton *button) { return [button] { button->click(); }; };
    // Activities, analyses and memos are added in the workspace of the
    // customer opened from the list.
    auto openCustomer = [m] {
        m->BitBtn1->click();
        settle();
        RecordGrid *grid = m->Frame_liebiao1()->recordGrids().constFirst();
        emit grid->doubleClicked(grid->currentIndex());
    };
    auto button = [](QWidget *view, const char *caption) {
        return [view, caption] { return toolButton(view, QString::fromUtf8(caption)); };
    };
    const QList<InsertStep> steps{
        {QStringLiteral("insert customer"), QStringLiteral("atc1"), QStringLiteral("aid"), navigate(m->BitBtn1),
         button(m->Frame_liebiao1(), "新客户"),
         {{"中文名", "测试客户"}, {"电话", "5551234"}, {"公司", nullptr}}, QStringLiteral("确定"), {d->atc1_all}},
        {QStringLiteral("insert company"), QStringLiteral("atc2"), QStringLiteral("cid"), navigate(m->BitBtn3),
         button(m->Frame_fenzu1(), "新公司"), {{"公司名称", "测试公司"}, {"总机", "5550000"}}, QStringLiteral("确定"),
         {d->atc2_all, d->vtv3_all}},
        {QStringLiteral("insert activity"), QStringLiteral("vtv1"), QStringLiteral("eid"), openCustomer,
         button(m->Frame_lianxiren1(), "新活动"), {}, QStringLiteral("确定"), {d->vtv1_all}},
        {QStringLiteral("insert analysis"), QStringLiteral("vtv2"), QStringLiteral("hid"), openCustomer,
         button(m->Frame_lianxiren1(), "新分析"), {{"目标产品", nullptr}, {"销售进程", nullptr}}, QStringLiteral("确定"),
         {d->vtv2_all}},
        {QStringLiteral("insert memo"), QStringLiteral("vtv3"), QStringLiteral("jid"), openCustomer,
         button(m->Frame_lianxiren1(), "新备忘"), {{"备忘内容", "回访时带上新报价"}}, QStringLiteral("确定"),
         {d->vtv3_all}},
        {QStringLiteral("insert product"), QStringLiteral("vtv4"), QStringLiteral("oid"), navigate(m->BitBtn5),
         button(m->Frame_chanpin1(), "新 增"), {{"名称", "测试产品"}, {"状态", nullptr}, {"大类", nullptr}},
         QStringLiteral("确 定"), {d->vtv4_all}},
        {QStringLiteral("insert employee"), QStringLiteral("utm1"), QStringLiteral("uid"), navigate(m->BitBtn6),
         button(m->Frame_worker1(), "新员工"),
         {{"中文名", "测试员工"}, {"身份证号", "110101198001010011"}, {"状态", nullptr}}, QStringLiteral("确 定"),
         {d->utm1_all}},
    };
    for (const InsertStep &step : steps) {
        if (wanted(step.step))
            measureInsert(step);
    }
}

void BenchSteps::measureInsert(const InsertStep &step)
{
    QSqlDatabase db = m_forms->Data_in->Con_data();
    const QByteArray utf8Name = step.step.toUtf8();
    const char *name = utf8Name.constData();
    step.goToView();
    settle();
    const qint64 before = newestKey(db, step.table, step.key);

    bool filled = true;
    auto insert = [&] {
        Modal::next([&](QWidget *w) {
            for (const InsertField &field : step.fields)
                filled = fill(w, field) && filled;
            Modal::clickButton(w, step.ok);
            // A refused form would keep the step waiting for ever.
            if (w->isVisible()) {
                filled = false;
                if (auto *dialog = qobject_cast<QDialog *>(w))
                    dialog->reject();
            }
        });
        QToolButton *b = step.newButton();
        if (b)
            b->click();
        else
            filled = false;
    };
    auto leftovers = [&] {
        const QStringList unexpected = Modal::takeUnexpected();
        for (const QString &u : unexpected)
            std::fprintf(stderr, "%s: unanswered window %s\n", name, qPrintable(u));
        SlideNotification::closeAll();
        return unexpected.isEmpty() && Modal::allAnswered();
    };
    // The rows stored here go again, so that the later steps and the next run
    // find the data as generated.
    auto removeStored = [&] {
        if (m_own->run(QStringLiteral("delete from %1 where %2 > ?").arg(step.table, step.key), {before}) < 0)
            std::fprintf(stderr, "%s: %s\n", name, qPrintable(m_own->lastError()));
        for (RecordSet *records : step.reread)
            records->reopen();
        settle();
    };
    // A step whose dialog did not store its row misses its target.
    auto refused = [&](Result r) {
        std::fprintf(stderr, "%s: the dialog did not store the row\n", name);
        r.step = step.step;
        r.baseline = m_baselineName + QStringLiteral("; the dialog did not store the row");
        r.programMs = std::max(r.programMs, 1.0);
        r.limitMs = 0;
        return r;
    };

    // A first run stores a row the same way, and warms the caches.
    insert();
    settle();
    if (!leftovers() || !filled || newestKey(db, step.table, step.key) <= before) {
        Modal::reset();
        m_results << refused({});
        removeStored();
        return;
    }
    measure(step.step, insert);
    if (!leftovers() || !filled) {
        Modal::reset();
        m_results.last() = refused(m_results.last());
    }
    removeStored();
}
