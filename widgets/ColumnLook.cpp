/*
 * Lays titles and styles over an identity proxy. setColumn() files a look under the column's
 * lower-cased name; data() and headerData() turn a section number into that name through the
 * record set, answer the roles the look covers and leave the rest to the base class.
 */
#include "widgets/ColumnLook.h"

#include "data/RecordSet.h"

#include <QFont>

ColumnLook::ColumnLook(RecordSet *records, QObject *parent)
    : QIdentityProxyModel(parent)
    , m_records(records)
{
}

void ColumnLook::setColumn(const QString &column, const QString &title)
{
    setColumn(column, title, Style());
}

void ColumnLook::setColumn(const QString &column, const QString &title, const Style &style)
{
    // A second call for the same name, in whatever case, replaces the look. No change signal goes
    // out, so a view already showing is not told.
    m_columns.insert(column.toLower(), {title, style});
}

const ColumnLook::Column *ColumnLook::columnAt(int section) const
{
    const auto it = m_columns.constFind(m_records->columns().value(section).toLower());
    return it == m_columns.constEnd() ? nullptr : &it.value();
}

QVariant ColumnLook::data(const QModelIndex &index, int role) const
{
    const Column *c = columnAt(index.column());
    if (c) {
        switch (role) {
        case Qt::TextAlignmentRole:
            // Alignment has no unset state, so a listed column overrides the source's here, while
            // an invalid colour or a plain font falls through.
            return QVariant::fromValue(c->style.alignment);
        case Qt::BackgroundRole:
            if (c->style.background.isValid())
                return c->style.background;
            break;
        case Qt::ForegroundRole:
            if (c->style.foreground.isValid())
                return c->style.foreground;
            break;
        case Qt::FontRole:
            if (c->style.bold) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            break;
        default:
            break;
        }
    }
    return QIdentityProxyModel::data(index, role);
}

QVariant ColumnLook::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (const Column *c = columnAt(section))
            return c->title;
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}
