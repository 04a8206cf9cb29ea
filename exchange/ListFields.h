#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The fields of each list that is exported and imported: the column, its
// caption as the forms show it (the title of its column in a file), and what
// a value must be to be stored.
namespace ListFields {

enum class Kind { Text, Integer };

struct Field {
    QString column;
    QString caption;
    Kind kind = Kind::Text;
    int maxLength = 0;      // characters; 0: the long-text limit
    bool required = false;  // as the "new" dialog requires it
};

// Longest text a free-text field takes from a file.
inline constexpr int LongTextLimit = 10000;

struct List {
    QString table;
    QString key;
    QString name;           // 客户, 公司 ...: the sheet's name
    QList<Field> fields;    // the key first, then the others in the order written
    bool importable = false;

    const Field *field(const QString &column) const;
    int indexOf(const QString &column) const;
};

// The list of `table`, or nullptr when it is not exchanged.
const List *forTable(const QString &table);
// The lists that import: customers, companies, products, employees.
QList<const List *> importable();

// A caption as it is compared: without spaces, colons, a leading "*" and
// case, so that "电 话:" matches "电话" and "e-mail" matches "E-mail".
QString comparable(const QString &caption);

} // namespace ListFields
