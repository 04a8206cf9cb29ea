/*
 * Builds search fields from a table and reads them back as criteria. The small functions such as
 * text() and date() only fill in a Kind; Form::build() has make() turn it into a widget, places it
 * in its grid and records it with its column. criteria() and clear() later walk those records and
 * tell the fields apart by widget class, not by Kind. The widgets belong to their Qt parents, so a
 * Form must not be used after they are gone.
 */
#include "widgets/SearchFields.h"

#include "widgets/DateTimePickers.h"
#include "widgets/FormCaption.h"
#include "widgets/FormParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace SearchFields {

namespace {

// The widths of the short parts of a telephone number.
constexpr int AreaCodeWidth = 60;
constexpr int ExtensionWidth = 80;

QWidget *make(const Kind &kind, QWidget *parent)
{
    switch (kind.type) {
    case Kind::Text: {
        auto *field = new QLineEdit(parent);
        // A limit of 0 passed on to QLineEdit would let nothing be typed, so it is left out here
        // to mean no limit.
        if (kind.maxLength > 0)
            field->setMaxLength(kind.maxLength);
        // The filter is also installed for Rule::Any when a beep is asked for.
        if (kind.rule != KeyFilter::Rule::Any || kind.beep)
            KeyFilter::install(field, kind.rule, kind.beep);
        return field;
    }
    case Kind::Choice: {
        auto *box = new QComboBox(parent);
        box->setEditable(true);
        // Typed text is a criterion, not a new entry of the list.
        box->setInsertPolicy(QComboBox::NoInsert);
        // Searched as typed: no completion to the first entry that begins so.
        box->setCompleter(nullptr);
        // Filling an empty drop-down makes its first entry current, so that entry counts as the
        // criterion until Form::clear() has run.
        box->addItems(kind.items);
        return box;
    }
    case Kind::List:
        return listBox(parent, QString(), kind.records, kind.shown);
    case Kind::Date:
        return new SearchDateField(parent);
    }
    return nullptr;
}

// The first row of `grid` where `first` up to `last` are free.
int nextFreeRow(const QGridLayout *grid, int first, int last)
{
    // The loop needs no upper bound, since cells beyond the grid's last row are empty. With rows 0
    // and 1 taken in either column, it returns 2.
    for (int row = 0;; ++row) {
        bool free = true;
        for (int column = first; column <= last && free; ++column)
            free = !grid->itemAtPosition(row, column);
        if (free)
            return row;
    }
}

// Typed text can stand in an editable drop-down with no entry chosen, so it is emptied as well as
// the index. A kept date loses only its criterion, while the others also go back to today.
void clear(QWidget *field, bool dateKept)
{
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        line->clear();
    } else if (auto *box = qobject_cast<QComboBox *>(field)) {
        box->setCurrentIndex(-1);
        if (box->isEditable())
            box->clearEditText();
    } else if (auto *date = qobject_cast<SearchDateField *>(field)) {
        if (dateKept)
            date->forget();
        else
            date->resetToToday();
    }
}

QString criterionOf(const QWidget *field)
{
    // Choice and List fields are both drop-downs and share the second test; a widget of no known
    // class gives an empty criterion.
    if (auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (auto *box = qobject_cast<const QComboBox *>(field))
        return box->currentText();  // empty while nothing is chosen or typed
    if (auto *date = qobject_cast<const SearchDateField *>(field))
        return date->criterion();
    return QString();
}

} // namespace

Kind text(int maxLength)
{
    return Kind{.type = Kind::Text, .maxLength = maxLength};
}

Kind ruled(KeyFilter::Rule rule, int maxLength, bool beep)
{
    return Kind{.type = Kind::Text, .maxLength = maxLength, .rule = rule, .beep = beep};
}

Kind digits(int maxLength)
{
    return ruled(KeyFilter::Rule::Digits, maxLength);
}

Kind areaCode()
{
    Kind kind = digits(5);
    kind.maxWidth = AreaCodeWidth;
    return kind;
}

Kind phoneNumber()
{
    return digits(15);
}

Kind extension()
{
    Kind kind = digits(8);
    kind.maxWidth = ExtensionWidth;
    return kind;
}

Kind choice(const QStringList &items)
{
    return Kind{.type = Kind::Choice, .items = items};
}

Kind list(RecordSet *records, const char *shown)
{
    return Kind{.type = Kind::List, .records = records, .shown = QString::fromLatin1(shown)};
}

Kind date(DateOnShow onShow)
{
    return Kind{.type = Kind::Date, .dateKept = onShow == DateOnShow::AsLeft};
}

void Form::build(const QList<Field> &table)
{
    for (const Field &f : table) {
        // The grid must already be set on its group box, or the field would have no parent.
        QWidget *parent = f.grid->parentWidget();
        QWidget *field = make(f.kind, parent);
        if (f.kind.maxWidth > 0)
            field->setMaximumWidth(f.kind.maxWidth);
        // Records are appended, so building a second table adds to the first one's fields.
        m_fields.append({QString::fromLatin1(f.column), field, f.kind.dateKept});

        const bool captioned = *f.caption != '\0';
        QLabel *caption = captioned ? formCaption(QString::fromUtf8(f.caption), field, false, parent) : nullptr;
        // Set after formCaption() has been given the field, so a name from the table is the one
        // that stays.
        if (*f.name != '\0')
            field->setAccessibleName(QString::fromUtf8(f.name));

        // A captioned field needs column 1 or higher: at column 1 its caption goes to column 0,
        // and NextRow looks for a row with both free. Without a caption only the field's own
        // column is checked. Further columns of a span are not looked at.
        const int captionColumn = captioned ? f.at.column - 1 : f.at.column;
        const int row = f.at.row == NextRow ? nextFreeRow(f.grid, captionColumn, f.at.column) : f.at.row;
        if (caption)
            f.grid->addWidget(caption, row, captionColumn);
        // Field and unit share one cell layout, so the span covers the two together.
        if (*f.suffix != '\0') {
            auto *withUnit = new QHBoxLayout;
            withUnit->addWidget(field);
            withUnit->addWidget(new QLabel(QString::fromUtf8(f.suffix), parent));
            f.grid->addLayout(withUnit, row, f.at.column, 1, f.at.span);
        } else {
            f.grid->addWidget(field, row, f.at.column, 1, f.at.span);
        }
    }
}

QWidget *Form::field(const QString &column) const
{
    for (const Made &made : m_fields) {
        if (made.column == column)
            return made.widget;
    }
    return nullptr;
}

QList<ContainsSearch::Criterion> Form::criteria(const QList<const char *> &order) const
{
    QList<ContainsSearch::Criterion> out;
    if (order.isEmpty()) {
        for (const Made &made : m_fields)
            out.append({made.column, criterionOf(made.widget)});
        return out;
    }
    // Checked in debug builds only. A given order finds fields by column name and field() returns
    // the first match, so two fields on one column can both be read only in table order.
    Q_ASSERT(order.size() == m_fields.size());
    for (const char *name : order) {
        const QString column = QString::fromLatin1(name);
        const QWidget *widget = field(column);
        Q_ASSERT(widget);
        out.append({column, criterionOf(widget)});
    }
    return out;
}

void Form::clear()
{
    // The qualified name is needed: inside this method a plain clear would find Form::clear()
    // itself.
    for (const Made &made : m_fields)
        SearchFields::clear(made.widget, made.dateKept);
}

QComboBox *listBox(QWidget *parent, const QString &name, RecordSet *records, const QString &column)
{
    auto *box = new QComboBox(parent);
    // build() passes no name through make(); it names the field afterwards.
    if (!name.isEmpty())
        box->setAccessibleName(name);
    FormParts::showList(box, records, column);
    return box;
}

} // namespace SearchFields
