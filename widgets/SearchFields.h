#pragma once

#include "data/ContainsSearch.h"
#include "widgets/KeyFilter.h"

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QGridLayout;
class QWidget;
class RecordSet;

// The fields of the search dialogs, made from a table: each row says what the
// field is captioned, which column it searches, what kind of field it is and
// where in which group box it goes. Every field is named by its caption
// (captionName) or, where it shares a caption with others, by its own name.
namespace SearchFields {

// What a field is and what it takes.
struct Kind {
    enum Type { Text, Choice, List, Date };
    Type type = Text;
    int maxLength = 0;                            // Text: 0 means no limit
    KeyFilter::Rule rule = KeyFilter::Rule::Any;  // Text: the keys it takes
    bool beep = false;                            // Text: a refused key beeps
    int maxWidth = 0;                             // 0: as wide as its place
    QStringList items = {};                       // Choice: the entries offered
    RecordSet *records = nullptr;                 // List: the entries
    QString shown = {};                           // List: the column it shows
    bool dateKept = false;                        // Date: keeps its day between showings
};

// A one-line text field; `maxLength` 0 means no limit.
Kind text(int maxLength = 0);
// A one-line text field taking only the keys of `rule`, beeping at others when `beep`.
Kind ruled(KeyFilter::Rule rule, int maxLength = 0, bool beep = false);
// Digits only, refused keys dropped silently.
Kind digits(int maxLength = 0);
// The parts of a telephone number, digits only: a narrow area code (or mobile
// prefix) of 5, a number of 15, a narrow extension of 8.
Kind areaCode();
Kind phoneNumber();
Kind extension();
// A drop-down offering `items` that also takes typed text, searched as typed.
Kind choice(const QStringList &items);
// A pick-only drop-down over `records` (a lookup list or a shared query),
// showing their column `shown`.
Kind list(RecordSet *records, const char *shown = "mc1");
// A date picker (SearchDateField): a criterion only once the user changed it.
// Each showing of the dialog sets it to today, or with DateOnShow::AsLeft
// leaves it on the day it showed.
enum class DateOnShow { Today, AsLeft };
Kind date(DateOnShow onShow = DateOnShow::Today);

// Where a field goes in its grid: at `column`, spanning `span` columns, with
// its caption (if any) in the column before; on `row` or, with NextRow, on the
// first row where its caption's and its own cell are free.
inline constexpr int NextRow = -1;
struct Place {
    int row = NextRow;
    int column = 1;
    int span = 1;
};

struct Field {
    const char *caption;       // shown before the field ("公司名称:"); "": none
    const char *column;        // the column it searches
    Kind kind;
    QGridLayout *grid;         // the grid of its group box, whose widget is its parent
    Place at = {};
    const char *name = "";     // its accessible name where it is not the caption's
    const char *suffix = "";   // a unit shown right after it ("%")
};

// The fields of one dialog.
class Form {
public:
    // Makes the fields of `table` in the table's order, which is their tab
    // order, and puts each with its caption in its place.
    void build(const QList<Field> &table);

    // One criterion per field: its typed text, its chosen entry or its touched
    // date. In the table's order, or in `order` (every column once).
    QList<ContainsSearch::Criterion> criteria(const QList<const char *> &order = {}) const;

    // Every field empty, every drop-down without a choice, every date picker
    // untouched and on today (or its day, DateOnShow::AsLeft).
    void clear();

private:
    // The field searching `column`, or null.
    QWidget *field(const QString &column) const;

    struct Made {
        QString column;
        QWidget *widget;
        bool dateKept;
    };
    QList<Made> m_fields;
};

// A pick-only drop-down over `records` showing their `column`, without a
// choice, named `name`; what list() fields are.
QComboBox *listBox(QWidget *parent, const QString &name, RecordSet *records, const QString &column);

} // namespace SearchFields
