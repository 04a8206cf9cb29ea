/*
 * Holds the fixed table of lists and fields that the importer works from, and the lookups on it.
 * The table is built once, on first use, and is not changed afterwards, so the pointers handed out
 * by forTable(), importable() and List::field() stay good until the program ends. Captions here
 * are also what a file's titles are matched against, by way of comparable(), so changing one
 * changes which files are recognised.
 */
#include "exchange/ListFields.h"

namespace ListFields {

namespace {

// A maxLength of 0 gives the field the long-text limit on import. The caption is read as UTF-8, so
// the source must be compiled with that encoding for literals.
Field text(const char *column, const char *caption, int maxLength, bool required = false)
{
    return {QString::fromLatin1(column), QString::fromUtf8(caption), Kind::Text, maxLength, required};
}

// The 0 is no limit here: whole numbers are checked for digits and 64-bit range, not for length.
// They are never required, and an empty one is imported as 0.
Field number(const char *column, const char *caption)
{
    return {QString::fromLatin1(column), QString::fromUtf8(caption), Kind::Integer, 0, false};
}

// Every list shows its key under the same caption. The importer doesn't fill it from a file, and
// leaves it out of the inserted columns.
Field key(const char *column)
{
    return {QString::fromLatin1(column), QStringLiteral("编号"), Kind::Integer, 0, false};
}

// Column and table names go into SQL text as they stand, so they must match the database exactly.
// Importer also looks up a1, a3, a5, a14, a18 and c1 by name, so these can't be renamed here
// alone. The order of the fields within a list can change, since they are found by column name,
// but the key stays first. The flag that closes each list says whether importable() offers it.
const QList<List> &lists()
{
    static const QList<List> all = {
        {QStringLiteral("atc1"), QStringLiteral("aid"), QStringLiteral("客户"),
         {key("aid"), text("a1", "中文名", 10, true), text("a2", "英文名", 25), text("a19", "电话区号", 5),
          text("a3", "电话", 15, true), text("a22", "电话分机号", 8), text("a20", "电话2区号", 5), text("a4", "电话2", 15),
          text("a23", "电话2分机号", 8), text("a27", "手机区号", 5), text("a5", "手机", 15), text("a28", "手机2区号", 5),
          text("a6", "手机2", 15), text("a21", "传真区号", 5), text("a7", "传真", 15), text("a24", "传真分机号", 8),
          text("a8", "E-mail", 45), text("a9", "MSN", 45), text("a10", "QQ", 45), text("a11", "评级", 1),
          text("a12", "称谓", 4), text("a13", "部门", 50), text("a26", "职务", 50), text("a18", "公司", 150),
          text("a14", "公司ID", 20), text("a15", "家庭地址", 200), text("a16", "邮编", 10), text("a17", "描述", 0)},
         true},
        {QStringLiteral("atc2"), QStringLiteral("cid"), QStringLiteral("公司"),
         {key("cid"), text("c1", "公司名称", 150, true), text("c2", "英文名称", 150), text("c3", "简称", 50),
          text("c4", "地址", 190), text("c5", "邮编", 10), text("c6", "网站", 75), text("c14", "总机区号", 5),
          text("c11", "总机", 15, true), text("c15", "传真区号", 5), text("c12", "传真", 15), text("c16", "传真分机号", 8),
          text("c9", "所属行业", 50), text("c10", "销售规模", 50), text("c8", "产品", 200), text("c7", "关系", 50),
          text("c17", "评级", 1), text("c13", "描述", 0)},
         true},
        {QStringLiteral("vtv1"), QStringLiteral("eid"), QStringLiteral("活动"),
         {key("eid"), text("e2", "客户编号", 20), text("e3", "日期时间", 16), text("e4", "时间", 5),
          text("e5", "活动类型", 2), text("e6", "优先级", 1), text("e7", "目标", 50), text("e8", "持续时间", 4),
          text("e9", "详细", 0), text("e10", "活动类型代码", 1), text("e11", "客户名(中)", 10), text("e12", "客户名(英)", 25),
          text("e13", "性别", 4), text("e14", "是否提醒", 1), text("e15", "状态", 3)},
         false},
        {QStringLiteral("vtv2"), QStringLiteral("hid"), QStringLiteral("分析"),
         {key("hid"), text("h1", "客户ID", 20), text("h2", "产品", 50), text("h3", "销售类型", 50), number("h4", "数量"),
          number("h5", "单价"), number("h6", "总计"), text("h7", "预计签单日", 10), text("h8", "概率", 4),
          text("h9", "销售进程", 50), text("h10", "主要竞争对手", 50), text("h11", "详细", 0), text("h12", "客户姓名", 10),
          text("h13", "客户英文名", 25), text("h14", "性别", 4)},
         false},
        {QStringLiteral("vtv3"), QStringLiteral("jid"), QStringLiteral("备忘"),
         {key("jid"), text("j1", "客户ID", 20), text("j2", "日期", 10), text("j3", "时间", 5), text("j4", "内容", 0),
          text("j5", "类别代码", 1), text("j6", "类别", 4), text("j7", "公司ID", 20), text("j8", "客户名", 10),
          text("j9", "公司名", 150)},
         false},
        {QStringLiteral("vtv4"), QStringLiteral("oid"), QStringLiteral("产品"),
         {key("oid"), text("o1", "名称", 50, true), text("o2", "大类", 50, true), text("o3", "细类1", 50),
          text("o4", "细类2", 50), number("o5", "成本价"), number("o6", "销售底价"), number("o7", "销售标准价"),
          text("o8", "创建日期", 10), text("o9", "描述", 0), number("o10", "库存量"), text("o11", "状态", 50, true)},
         true},
        {QStringLiteral("utm1"), QStringLiteral("uid"), QStringLiteral("员工"),
         {key("uid"), text("u1", "中文名", 50, true), text("u2", "英文名", 50), text("u20", "性别", 1, true),
          text("u6", "民族", 50), text("u8", "身份证号", 18, true), text("u9", "学历", 50), text("u10", "毕业学校", 100),
          text("u11", "所学专业", 100), text("u12", "工作年限", 50), text("u7", "籍贯", 100), text("u19", "状态", 50, true),
          text("u5", "部门", 50), text("u4", "职务", 50), text("u17", "入司时间", 10), text("u18", "转正时间", 10),
          text("u13", "居住地", 200), text("u14", "邮编", 10), text("u15", "电话", 50), text("u16", "手机", 50),
          text("u22", "E-mail", 100), text("u21", "备注", 0)},
         true},
    };
    return all;
}

} // namespace

// The pointer leads into this list's own fields, so it lasts as long as the list and no longer.
const Field *List::field(const QString &column) const
{
    const int i = indexOf(column);
    return i < 0 ? nullptr : &fields[i];
}

// The comparison is exact, including case. -1 means the list has no such column, and callers must
// test for it before indexing.
int List::indexOf(const QString &column) const
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].column == column)
            return i;
    }
    return -1;
}

const List *forTable(const QString &table)
{
    for (const List &list : lists()) {
        if (list.table == table)
            return &list;
    }
    return nullptr;
}

QList<const List *> importable()
{
    QList<const List *> out;
    for (const List &list : lists()) {
        if (list.importable)
            out << &list;
    }
    return out;
}

// The characters left out are dropped wherever they stand, not only at the ends: "* E-Mail：" and
// "e - mail" both become "e-mail". Other punctuation stays, so "电话2" and "电话" remain different.
// Both sides of a comparison must go through this.
QString comparable(const QString &caption)
{
    QString out;
    for (const QChar c : caption) {
        // 0xFF1A is the full-width colon and 0x3000 the ideographic space, both common in Chinese
        // titles.
        if (c.isSpace() || c == QLatin1Char(':') || c == QChar(0xFF1A) || c == QLatin1Char('*') || c == QChar(0x3000))
            continue;
        out += c.toLower();
    }
    return out;
}

} // namespace ListFields
