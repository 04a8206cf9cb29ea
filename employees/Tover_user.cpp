/*
 * Builds two groups of value labels and a notes box, then fills them all from the current row of a
 * record set. The column name ties the parts together: it is the key under which a label is kept,
 * the field read for it and the name by which its shown text can be asked for.
 */
#include "employees/Tover_user.h"

#include "data/RecordSet.h"
#include "widgets/FixedWindow.h"
#include "widgets/FormParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

Tover_user::Tover_user(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("over_user"));
    setWindowTitle(QStringLiteral("员工详细信息"));

    auto group = [this](const QString &title, const QList<FormParts::ValueRow> &rows) {
        auto *box = new QGroupBox(title, this);
        // Both groups end up in the one map, so a single loop can fill them; a column listed twice
        // would keep only its later label.
        m_values.insert(FormParts::addValueRows(new QGridLayout(box), rows, 140));
        return box;
    };

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group(QStringLiteral("基本信息"), {
        {"u1", "中文名:", 0, 0}, {"u2", "英文名:", 1, 0}, {"u20", "性  别:", 2, 0}, {"u6", "民  族:", 3, 0},
        {"u7", "籍  贯:", 4, 0}, {"u19", "状  态:", 5, 0}, {"u8", "身份证号:", 6, 0},
        {"u9", "学    历:", 0, 1}, {"u10", "毕业学校:", 1, 1}, {"u11", "所学专业:", 2, 1},
        {"u12", "工作年限:", 3, 1}, {"u17", "入司时间:", 4, 1}, {"u18", "转正时间:", 5, 1},
    }));
    layout->addWidget(group(QStringLiteral("联系方式"), {
        {"u13", "居住地:", 0, 0}, {"u14", "邮 编:", 1, 0}, {"u15", "电  话:", 2, 0},
        {"u16", "手 机:", 0, 1}, {"u22", "E-mail:", 1, 1},
    }));
    auto *notesBox = new QGroupBox(QStringLiteral("备注"), this);
    m_notes = new QPlainTextEdit(notesBox);
    m_notes->setObjectName(QStringLiteral("u21"));
    m_notes->setAccessibleName(QStringLiteral("备注"));
    m_notes->setReadOnly(true);
    auto *notesLayout = new QVBoxLayout(notesBox);
    notesLayout->addWidget(m_notes);
    layout->addWidget(notesBox, 1);
    makeFixedWindow(this, QSize(600, 520));
}

void Tover_user::setEmployee(const RecordSet &employees)
{
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        it.value()->setText(employees.text(it.key()));
    m_notes->setPlainText(employees.text(QStringLiteral("u21")));
}

QString Tover_user::shownText(const QString &column) const
{
    // The notes are a text box, not a label, so u21 is not in m_values.
    if (column == QLatin1String("u21"))
        return m_notes->toPlainText();
    // An unlisted column gives a null label and so an empty text.
    QLabel *label = m_values.value(column);
    return label ? label->text() : QString();
}
