#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// Reads the rows of a spreadsheet or CSV file, one at a time, in constant
// memory. Every value comes as the text it is stored as: whole numbers without
// a decimal point, dates as 2008-11-30, date-times as 2008-11-30 09:05, times
// as 09:05, formulas as the value the spreadsheet last computed (never
// computed here). Errors are sentences for the user that name the file and,
// where there is one, the row and column.
class SheetReader {
public:
    struct Sheet {
        QString name;
        bool hidden = false;
    };
    enum class Read { Done, Stopped, Failed };
    // Gets each row that holds anything, with its number in the file (1 is
    // the first row); false stops the reading.
    using RowFunction = std::function<bool(qint64 number, const QStringList &cells)>;

    // Rows beyond this are refused, and so are longer cells (a spreadsheet's own limit).
    static constexpr qint64 MaxRows = 1000000;
    static constexpr int MaxCellLength = 32767;

    virtual ~SheetReader() = default;

    // The reader for the file at `path`, chosen by its name's ending (.xlsx,
    // .xls, .csv, .txt); nullptr with the reason in `error` when the file
    // cannot be read as such.
    static std::unique_ptr<SheetReader> open(const QString &path, QString *error);
    // The file name endings open() takes.
    static QStringList patterns();

    QString path() const { return m_path; }
    virtual QList<Sheet> sheets() const = 0;
    // Reads the rows of sheet `index` from the start. A hidden sheet is refused.
    virtual Read read(int index, const RowFunction &row, QString *error) = 0;
    // How far the read going on has come, 0 to 1000.
    virtual int permille() const = 0;

    // "C" for column 3 (1-based).
    static QString columnName(int column);
    // "第 12 行 C 列" for messages.
    static QString cellName(qint64 row, int column);

protected:
    explicit SheetReader(const QString &path) : m_path(path) {}
    // A message that begins with the file's name.
    QString inFile(const QString &what) const;

private:
    QString m_path;
};

namespace SheetReaders {
std::unique_ptr<SheetReader> csv(const QString &path, QString *error);
std::unique_ptr<SheetReader> xlsx(const QString &path, QString *error);
std::unique_ptr<SheetReader> xls(const QString &path, QString *error);
// A serial number of a date and time (days since 1899-12-30, the fraction
// being the time of day) as stored text.
QString serialDateText(double serial);
// A number's text: whole numbers that a double holds exactly without a
// decimal point, others as given.
QString numberText(const QString &given);
} // namespace SheetReaders
