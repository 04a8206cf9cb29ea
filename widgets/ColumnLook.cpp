#include "widgets/ColumnLook.h"

#include "widgets/RecordGrid.h"

ColumnLook::ColumnLook(RecordGrid *grid)
    : QStyledItemDelegate(grid)
    , m_grid(grid)
{
    grid->setItemDelegate(this);
}

void ColumnLook::setLook(const QString &column, const Look &look)
{
    m_looks.insert(column.toLower(), look);
}

void ColumnLook::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const auto it = m_looks.constFind(m_grid->columnAt(index.column()).toLower());
    if (it == m_looks.cend())
        return;
    option->font.setBold(it->bold);
    if (it->scale != 1.0)
        option->font.setPointSizeF(option->font.pointSizeF() * it->scale);
    if (it->grey)
        option->palette.setColor(QPalette::Text, QColor(0x80, 0x80, 0x80));
    option->displayAlignment = it->alignment;
}
