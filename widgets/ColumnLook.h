#pragma once

#include <QColor>
#include <QHash>
#include <QIdentityProxyModel>

class RecordSet;

// How a grid shows the columns of a record set: a title and a look per
// column, the rows and values unchanged. Use with RecordGrid::setPresentation.
class ColumnLook : public QIdentityProxyModel {
    Q_OBJECT
public:
    struct Style {
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        QColor background;  // invalid: the grid's own
        QColor foreground;
        bool bold = false;
    };

    ColumnLook(RecordSet *records, QObject *parent = nullptr);

    void setColumn(const QString &column, const QString &title);
    void setColumn(const QString &column, const QString &title, const Style &style);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Column {
        QString title;
        Style style;
    };
    const Column *columnAt(int section) const;

    RecordSet *m_records;
    QHash<QString, Column> m_columns;
};
