#include "widgets/GridRows.h"

#include "data/RecordSet.h"

#include <QEvent>
#include <QWidget>

GridRows::GridRows(QWidget *grid, RecordSet *records)
    : QAbstractTableModel(grid)
    , m_grid(grid)
    , m_records(records)
{
    connect(records, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_wasLong = rowCount() > LargeRows;
        beginResetModel();
    });
    connect(records, &QAbstractItemModel::modelReset, this, [this] {
        m_shelved = shouldShelve(m_records->rowCount());
        endResetModel();
        updateWatch();
        if (m_wasLong && rowCount() <= LargeRows)
            emit longListLetGo();
        m_wasLong = false;
    });
    connect(records, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &, int first, int last) {
                if (m_shelved)
                    return;
                if (shouldShelve(m_records->rowCount() + last - first + 1)) {
                    shelve();
                    return;
                }
                m_forwardingInsert = true;
                beginInsertRows({}, first, last);
            });
    connect(records, &QAbstractItemModel::rowsInserted, this, [this] {
        if (m_forwardingInsert) {
            m_forwardingInsert = false;
            endInsertRows();
        }
        updateWatch();
    });
    connect(records, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) {
                if (m_shelved)
                    return;
                m_forwardingRemove = true;
                beginRemoveRows({}, first, last);
            });
    connect(records, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (m_forwardingRemove) {
            m_forwardingRemove = false;
            endRemoveRows();
        }
        updateWatch();
    });
    connect(records, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
                if (!m_shelved)
                    emit dataChanged(index(topLeft.row(), topLeft.column()),
                                     index(bottomRight.row(), bottomRight.column()), roles);
            });
    connect(records, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    connect(records, &QAbstractItemModel::layoutAboutToBeChanged, this, [this] {
        emit layoutAboutToBeChanged();
    });
    connect(records, &QAbstractItemModel::layoutChanged, this, [this] {
        emit layoutChanged();
    });
}

int GridRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || m_shelved ? 0 : m_records->rowCount();
}

int GridRows::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_records->columnCount();
}

QModelIndex GridRows::source(const QModelIndex &index) const
{
    return index.isValid() && !m_shelved ? m_records->index(index.row(), index.column()) : QModelIndex();
}

QVariant GridRows::data(const QModelIndex &index, int role) const
{
    return m_records->data(source(index), role);
}

bool GridRows::setData(const QModelIndex &index, const QVariant &value, int role)
{
    return m_records->setData(source(index), value, role);
}

Qt::ItemFlags GridRows::flags(const QModelIndex &index) const
{
    return m_records->flags(source(index));
}

QVariant GridRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_records->headerData(section, orientation, role);
}

bool GridRows::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_shelved && m_records->canFetchMore({});
}

void GridRows::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid() && !m_shelved)
        m_records->fetchMore({});
}

bool GridRows::gridCanBeSeen() const
{
    return m_grid->isVisibleTo(m_grid->window());
}

bool GridRows::shouldShelve(int rows) const
{
    return rows > LargeRows && !gridCanBeSeen();
}

void GridRows::shelve()
{
    const int rows = m_records->rowCount();
    if (rows > 0)
        beginRemoveRows({}, 0, rows - 1);
    m_shelved = true;
    if (rows > 0)
        endRemoveRows();
    emit longListLetGo();
}

void GridRows::unshelve()
{
    const int rows = m_records->rowCount();
    if (rows > 0)
        beginInsertRows({}, 0, rows - 1);
    m_shelved = false;
    if (rows > 0)
        endInsertRows();
    emit unshelved();
}

void GridRows::updateWatch()
{
    const bool watch = m_records->rowCount() > LargeRows;
    if (watch == m_watching)
        return;
    m_watching = watch;
    for (const QPointer<QWidget> &w : std::as_const(m_watched)) {
        if (w)
            w->removeEventFilter(this);
    }
    m_watched.clear();
    if (!watch)
        return;
    // The grid comes into sight or goes out of it when it or any widget
    // around it is shown or hidden.
    for (QWidget *w = m_grid; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        w->installEventFilter(this);
        m_watched << w;
    }
}

bool GridRows::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::ShowToParent:
        if (m_shelved && gridCanBeSeen())
            unshelve();
        break;
    case QEvent::Hide:
    case QEvent::HideToParent:
        if (!m_shelved && shouldShelve(m_records->rowCount()))
            shelve();
        break;
    default:
        break;
    }
    return QAbstractTableModel::eventFilter(watched, event);
}
