#pragma once

#include <QHash>
#include <QStyledItemDelegate>

class RecordGrid;

// The look of a grid's columns by record-set column name: bold, grey, a larger
// font, alignment.
class ColumnLook : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Look {
        bool bold = false;
        bool grey = false;
        qreal scale = 1.0;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    explicit ColumnLook(RecordGrid *grid);
    void setLook(const QString &column, const Look &look);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    RecordGrid *m_grid;
    QHash<QString, Look> m_looks;
};
