/*
 * Gives a grid its column choice, titles and cell look from one list of GridColumn. apply() builds
 * a delegate that hands the grid its records and columns, then puts a separate title model on the
 * horizontal header. While painting, initStyleOption() finds the column's entry by name and takes
 * the font from a cache. The delegate and the title model are children of the grid, and m_columns
 * keeps its contents after construction.
 */
#include "widgets/GridColumnLook.h"

#include "widgets/Shaping.h"

#include "data/RecordSet.h"
#include "widgets/RecordGrid.h"

#include <QHeaderView>
#include <QIdentityProxyModel>

namespace {

// The grid's column titles: the record set is shared by many grids, so the
// titles live in a model of the header only.
class TitleModel : public QIdentityProxyModel {
public:
    TitleModel(const GridColumnLook *look, QObject *parent)
        : QIdentityProxyModel(parent)
        , m_look(look)
    {
    }

    void setBoldTitles(const QStringList &columns, const QFont &font)
    {
        m_boldTitles = columns;
        m_boldFont = font;
        m_boldFont.setBold(true);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The cast is unchecked, so the source model must be a RecordSet. Until setSourceModel()
        // runs it is null and the base class answers.
        auto *records = static_cast<RecordSet *>(sourceModel());
        if (orientation == Qt::Horizontal && records) {
            const QString column = records->columns().value(section);
            if (role == Qt::DisplayRole)
                return m_look->title(column);
            if (role == Qt::FontRole && m_boldTitles.contains(column, Qt::CaseInsensitive))
                return m_boldFont;
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

private:
    const GridColumnLook *m_look;
    QStringList m_boldTitles;
    QFont m_boldFont;
};

} // namespace

GridColumnLook *GridColumnLook::apply(RecordGrid *grid, RecordSet *records, const QList<GridColumn> &columns)
{
    return new GridColumnLook(grid, records, columns);
}

GridColumnLook::GridColumnLook(RecordGrid *grid, RecordSet *records, const QList<GridColumn> &columns)
    : QStyledItemDelegate(grid)
    , m_grid(grid)
    , m_records(records)
    , m_columns(columns)
{
    QStringList names;
    QStringList boldTitles;
    for (const GridColumn &c : columns) {
        names << c.column;
        if (c.boldTitle)
            boldTitles << c.column;
    }
    grid->setRecordSet(records, names);
    grid->setItemDelegate(this);
    auto *titles = new TitleModel(this, grid);
    titles->setBoldTitles(boldTitles, grid->horizontalHeader()->font());
    titles->setSourceModel(records);
    // Only the header reads through the title model; the cells do not.
    grid->horizontalHeader()->setModel(titles);
    // The grid shows its columns again after a re-run; so do the widths.
    connect(records, &RecordSet::reopened, this, &GridColumnLook::applyWidths);
    applyWidths();
}

QString GridColumnLook::title(const QString &column) const
{
    for (const GridColumn &c : m_columns) {
        if (c.column.compare(column, Qt::CaseInsensitive) == 0)
            return c.title;
    }
    return {};
}

// The pointer leads into m_columns, and cellFont() relies on that to work out the column's
// position. Null means the column has no entry.
const GridColumn *GridColumnLook::columnAt(int logical) const
{
    const QString name = m_records->columns().value(logical);
    for (const GridColumn &c : m_columns) {
        if (c.column.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

void GridColumnLook::applyWidths()
{
    for (const GridColumn &c : m_columns) {
        const int logical = m_records->column(c.column);
        if (logical >= 0 && c.width > 0)
            m_grid->setColumnWidth(logical, c.width);
    }
}

QFont GridColumnLook::cellFont(const QFont &base, const GridColumn *column, bool spared) const
{
    // The cached fonts all derive from one base, so a different base font empties the cache.
    if (base != m_base) {
        m_base = base;
        m_cellFonts.clear();
    }
    // Positions count from 1 here, leaving 0 for no entry, and the lowest bit holds `spared`. The
    // third column (position 2), spared, gives (3 << 1) | 1 = 7; no entry gives 0 or 1.
    const qsizetype key = ((column ? column - m_columns.constData() + 1 : 0) << 1) | qsizetype(spared);
    if (const auto it = m_cellFonts.constFind(key); it != m_cellFonts.cend())
        return *it;
    QFont font = spared ? Shaping::spared(base) : base;
    if (column && column->bold)
        font.setBold(true);
    if (column && column->fontScale != 1.0)
        font.setPointSizeF(font.pointSizeF() * column->fontScale);
    return *m_cellFonts.insert(key, font);
}

void GridColumnLook::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const GridColumn *c = columnAt(index.column());
    // The base class must have filled option->text first, since the text decides whether the font
    // is spared. Columns without an entry get this font too.
    option->font = cellFont(option->font, c, !Shaping::needed(option->text));
    if (!c)
        return;
    option->displayAlignment = c->alignment;
    // A selected cell keeps the selection's own colours.
    if (c->background.isValid() && !(option->state & QStyle::State_Selected))
        option->backgroundBrush = c->background;
    if (c->color.isValid() && !(option->state & QStyle::State_Selected))
        option->palette.setColor(QPalette::Text, c->color);
}
