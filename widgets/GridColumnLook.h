#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QStyledItemDelegate>

class RecordGrid;
class RecordSet;

// One shown column of a read-only record grid: its title and look.
struct GridColumn {
    QString column{};
    QString title{};
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool bold = false;        // the cells' text
    QColor color{};           // the cells' text; invalid = default
    QColor background{};      // the cells' background; invalid = default
    qreal fontScale = 1.0;    // the cells' text size
    bool boldTitle = false;
    int width = -1;           // pixels; -1 = default
};

// Shows `columns` of `records` in `grid` in that order, with their titles,
// alignment, bold or coloured text and widths. The titles and looks stay
// after every re-run of the record set.
class GridColumnLook : public QStyledItemDelegate {
    Q_OBJECT
public:
    static GridColumnLook *apply(RecordGrid *grid, RecordSet *records, const QList<GridColumn> &columns);

    // The title shown above record set column `column` (empty if not shown).
    QString title(const QString &column) const;
    // The look of a cell (public, so that the look can be checked).
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    GridColumnLook(RecordGrid *grid, RecordSet *records, const QList<GridColumn> &columns);
    const GridColumn *columnAt(int logical) const;
    void applyWidths();
    QFont cellFont(const QFont &base, const GridColumn *column, bool spared) const;

    RecordGrid *m_grid;
    RecordSet *m_records;
    QList<GridColumn> m_columns;
    // The cells' fonts, made once per column from the grid's font: a font
    // made afresh for every cell painted looks its typeface up again.
    mutable QFont m_base;
    mutable QHash<qsizetype, QFont> m_cellFonts;
};
