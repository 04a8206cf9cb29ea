# Draws the quick-start guide pictures and the About banner. Run from resources/guide; the SVGs are kept in the repository.
W = 600
FONT = "Noto Sans CJK SC, Noto Serif CJK SC, sans-serif"

def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")

def text(x, y, s, size=13, fill="#1f2d3d", anchor="start", weight="normal"):
    return f'<text x="{x}" y="{y}" font-family="{FONT}" font-size="{size}" fill="{fill}" text-anchor="{anchor}" font-weight="{weight}">{esc(s)}</text>'

def rect(x, y, w, h, fill, stroke="none", rx=0, sw=1):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>'

def window(x, y, w, h, title):
    return [rect(x, y, w, h, "#ffffff", "#7f9db9", 4),
            rect(x, y, w, 22, "#3a6ea5", rx=4), rect(x, y + 12, w, 10, "#3a6ea5"),
            text(x + 10, y + 16, title, 12, "#ffffff", weight="bold")]

def main_window(highlight=None, content=()):
    out = window(20, 20, 560, 250, "Tandrel CRM")
    out.append(rect(21, 42, 70, 227, "#dde8f4"))
    for i, cap in enumerate(["客 户", "公 司", "活 动", "分 析", "产 品", "员 工"]):
        y = 50 + i * 36
        hot = cap == highlight
        out.append(rect(27, y, 58, 30, "#ffd966" if hot else "#f4f8fc", "#e69138" if hot else "#b7c9dc", 3, 2 if hot else 1))
        out.append(text(56, y + 20, cap, 12, anchor="middle", weight="bold" if hot else "normal"))
    out.extend(content)
    return out

def grid(x, y, w, cols, rows, selected=None):
    out = [rect(x, y, w, 20 + 20 * len(rows), "#ffffff", "#a0b4c8")]
    out.append(rect(x, y, w, 20, "#e8eef5"))
    cx = x
    for cap, cw in cols:
        out.append(text(cx + 6, y + 14, cap, 11, weight="bold"))
        cx += cw
    for r, row in enumerate(rows):
        ry = y + 20 + 20 * r
        if r == selected:
            out.append(rect(x + 1, ry, w - 2, 20, "#cfe2ff", "#3a6ea5"))
        cx = x
        for (cap, cw), cell in zip(cols, row):
            out.append(text(cx + 6, ry + 14, cell, 11))
            cx += cw
    return out

def caption(lines):
    out = [rect(0, 282, W, 78, "#fff8e1"), f'<line x1="0" y1="282" x2="{W}" y2="282" stroke="#e69138" stroke-width="2"/>']
    for i, s in enumerate(lines):
        out.append(text(W / 2, 310 + i * 26, s, 16 if i == 0 else 14, "#7a3e00" if i == 0 else "#1f2d3d", "middle", "bold" if i == 0 else "normal"))
    return out

def cursor(x, y):
    # A mouse pointer with its tip at (x, y).
    pts = [(0, 0), (0, 17), (4, 13), (7, 20), (10, 19), (7, 12), (12, 12)]
    d = " ".join(f"{x + px},{y + py}" for px, py in pts)
    return f'<polygon points="{d}" fill="#ffffff" stroke="#000000" stroke-width="1.2" stroke-linejoin="round"/>'

def right_arrow(x, y, w):
    # A block arrow pointing right, centred on y.
    pts = [(0, -5), (w - 10, -5), (w - 10, -11), (w, 0), (w - 10, 11), (w - 10, 5), (0, 5)]
    d = " ".join(f"{x + px},{y + py}" for px, py in pts)
    return f'<polygon points="{d}" fill="#e69138"/>'

def svg(parts, height=360):
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{height}" viewBox="0 0 {W} {height}">'
            '<defs><linearGradient id="bg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f3f7fb"/>'
            '<stop offset="1" stop-color="#d9e5f1"/></linearGradient>'
            '</defs>'
            f'{rect(0, 0, W, height, "url(#bg)")}')
    return head + "".join(parts) + "</svg>\n"

customers = [("编号", 50), ("中文名", 90), ("公司", 170), ("电话", 100)]
crow = [["3", "王明", "华东贸易有限公司", "021-5555101"], ["2", "李红", "北方机械厂", "010-6666202"], ["1", "张伟", "南方电子公司", "020-7777303"]]

pages = []
# 1: welcome
pages.append(svg(main_window(None, [
    text(330, 110, "Tandrel CRM", 30, "#2e6da4", "middle", "bold"),
    text(330, 145, "客户 · 公司 · 销售活动 · 销售分析 · 产品 · 员工", 14, anchor="middle"),
    text(330, 185, "左侧导航栏切换视图,菜单栏提供新建、搜索和报表", 12, "#555555", "middle"),
    text(330, 210, "下面用五步介绍: 安排一次拜访并按时得到提醒", 12, "#555555", "middle"),
]) + caption(["欢迎使用 Tandrel CRM", "点击 “下一步” 了解一次典型的工作过程"])))
# 2: choose a customer
pages.append(svg(main_window("客 户", [
    text(105, 62, "客户列表", 13, weight="bold"),
    *grid(105, 72, 420, customers, crow, selected=1),
    cursor(300, 145),
]) + caption(["第一步: 选择客户", "点击左侧的 “客 户”,在客户列表中选中一位客户"])))
# 3: new activity
tool = []
for i, cap in enumerate(["新客户", "修 改", "删 除", "新活动", "新分析", "备 忘"]):
    hot = cap == "新活动"
    tool.append(rect(105 + i * 68, 50, 62, 26, "#ffd966" if hot else "#f4f8fc", "#e69138" if hot else "#b7c9dc", 3, 2 if hot else 1))
    tool.append(text(136 + i * 68, 68, cap, 12, anchor="middle", weight="bold" if hot else "normal"))
pages.append(svg(main_window("客 户", tool + grid(105, 90, 420, customers, crow, selected=1) + [cursor(352, 68)])
                 + caption(["第二步: 新建销售活动", "点击 “新活动”,为选中的客户安排一次销售活动"])))
# 4: fill in the activity
dlg = window(150, 40, 320, 225, "创建销售活动")
dlg += [text(170, 84, "客户: 李红", 12)]
for i, (cap, on) in enumerate([("沟通", False), ("拜访", True), ("计划", False)]):
    cx = 175 + i * 80
    dlg.append(f'<circle cx="{cx}" cy="108" r="7" fill="#ffffff" stroke="#3a6ea5" stroke-width="1.5"/>')
    if on:
        dlg.append(f'<circle cx="{cx}" cy="108" r="4" fill="#3a6ea5"/>')
    dlg.append(text(cx + 12, 113, cap, 12, weight="bold" if on else "normal"))
for i, (cap, val) in enumerate([("目标:", "介绍新产品"), ("日期:", "2008-12-05"), ("时间:", "09:30")]):
    y = 130 + i * 30
    dlg += [text(170, y + 15, cap, 12), rect(215, y, 200, 22, "#ffffff", "#7f9db9"), text(222, y + 15, val, 12)]
dlg += [rect(300, 228, 70, 26, "#ffd966", "#e69138", 3, 2), text(335, 246, "确定", 12, anchor="middle", weight="bold"),
        rect(380, 228, 70, 26, "#f4f8fc", "#b7c9dc", 3), text(415, 246, "取消", 12, anchor="middle")]
pages.append(svg(dlg + caption(["第三步: 填写活动", "选择 “拜访”、目标、日期和时间,点击 “确定” 保存"])))
# 5: reminder
rem = main_window("活 动", grid(105, 50, 420, [("日期时间", 130), ("类型", 60), ("客户", 90), ("状态", 80)],
                                 [["2008-12-05 09:30", "拜访", "李红", "正常"]], selected=0))
rem += [rect(350, 160, 220, 100, "#fffbe6", "#e69138", 6, 2), text(460, 185, "销售活动提醒", 14, "#7a3e00", "middle", "bold"),
        text(460, 210, "09:30 拜访 李红", 12, anchor="middle"), text(460, 235, "介绍新产品", 12, "#555555", "middle"),
        '<path d="M300 180 q0 -22 18 -22 q18 0 18 22 v14 h-36 z" fill="#f1c232" stroke="#7a3e00"/>',
        '<circle cx="318" cy="199" r="4" fill="#7a3e00"/>']
pages.append(svg(rem + caption(["第四步: 按时提醒", "到了约定的时间,程序响铃并弹出 “销售活动提醒”"])))
# 6: closing (shorter picture: the page also shows the contact texts)
close = window(20, 15, 270, 150, "活动列表")
close += grid(30, 45, 250, [("日期时间", 120), ("客户", 60), ("状态", 70)], [["2008-12-05 09:30", "李红", "正常"]], selected=0)
close += [text(150, 120, "双击这条活动", 12, "#7a3e00", "middle", "bold"), right_arrow(298, 90, 28), cursor(200, 88)]
close += window(330, 15, 250, 150, "结束销售活动")
close += [text(345, 65, "拜访 李红 2008-12-05 09:30", 12), text(345, 95, "状态: 正常 → 已结束", 12, weight="bold"),
          rect(430, 120, 70, 26, "#ffd966", "#e69138", 3, 2), text(465, 138, "确定", 12, anchor="middle", weight="bold")]
close += [rect(0, 178, W, 42, "#fff8e1"), text(W / 2, 205, "第五步: 拜访结束后双击活动,将它标记为 “已结束”", 15, "#7a3e00", "middle", "bold")]
pages.append(svg(close, 220))

for i, p in enumerate(pages, 1):
    open(f"page{i}.svg", "w", encoding="utf-8").write(p)

banner = ('<svg xmlns="http://www.w3.org/2000/svg" width="420" height="80" viewBox="0 0 420 80">'
          '<defs><linearGradient id="b" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#2e6da4"/>'
          '<stop offset="1" stop-color="#5b9bd5"/></linearGradient></defs>'
          '<rect width="420" height="80" fill="url(#b)"/>'
          '<circle cx="44" cy="40" r="24" fill="#ffffff" fill-opacity="0.25"/>'
          '<circle cx="44" cy="32" r="8" fill="#ffffff"/><path d="M28 56c0-9 7-14 16-14s16 5 16 14z" fill="#ffffff"/>'
          + text(84, 40, "Tandrel CRM", 26, "#ffffff", weight="bold")
          + text(86, 62, "客户关系管理系统", 13, "#eaf2fb") + "</svg>\n")
open("../about/banner.svg", "w", encoding="utf-8").write(banner)
