#!/usr/bin/env python3
"""The honest ReportLab baseline of bench/report: the same booklet report as the program draws it, with the
canvas API. Same A4 pages and margins, DejaVu Sans embedded, compressed page streams; page header, column
header, one group per account (its header repeated "(continuación)" on the pages it goes on to, its last row
kept with its footer), group and report totals, page footer "Página n de m". The pages are laid out first
(the footer needs the page count), then drawn.

usage: reportlab_canvas.py <database> <output.pdf>
"""
import datetime
import sqlite3
import sys

from reportlab.lib.pagesizes import A4
from reportlab.lib.units import mm
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen import canvas

FONTS = "/usr/share/fonts/truetype/dejavu/"
pdfmetrics.registerFont(TTFont("DejaVu", FONTS + "DejaVuSans.ttf"))
pdfmetrics.registerFont(TTFont("DejaVu-Bold", FONTS + "DejaVuSans-Bold.ttf"))
ASCENT = pdfmetrics.getFont("DejaVu").face.ascent / 1000.0
HEIGHT = (pdfmetrics.getFont("DejaVu").face.ascent - pdfmetrics.getFont("DejaVu").face.descent) / 1000.0

PAGE_W, PAGE_H = 210.0, 297.0
LEFT, TOP, RIGHT, BOTTOM = 12.0, 10.0, 12.0, 10.0
PAGE_HEADER, COLUMN_HEADER, DETAIL = 31.0, 6.0, 4.6
GROUP_HEADER, GROUP_FOOTER, REPORT_FOOTER, PAGE_FOOTER = 6.0, 7.0, 9.0, 6.0
FOOTER_TOP = PAGE_H - BOTTOM - PAGE_FOOTER
PAD = 1.2
# (header, width mm, right-aligned, is a figure)
COLUMNS = [("Número", 18, True, True), ("Fecha carga", 24, False, True), ("Desde", 20, True, True),
           ("Hasta", 20, True, True), ("Importe", 30, True, True), ("Factura", 30, False, False),
           ("Recep.", 14, True, True), ("Estado", 30, False, False)]
IMPORTE_X = LEFT + sum(c[1] for c in COLUMNS[:4])


def ci(a, b):
    a, b = a.rstrip().lower(), b.rstrip().lower()
    return (a > b) - (a < b)


def money(value):
    """#,##0.00 with the regional separators (thousands ".", decimals ",")."""
    return "{:,.2f}".format(value).replace(",", "_").replace(".", ",").replace("_", ".")


def count(n):
    return "{:,}".format(n).replace(",", ".")


class Writer:
    def __init__(self, path, printed):
        self.c = canvas.Canvas(path, pagesize=A4, pageCompression=1, initialFontName="DejaVu", initialFontSize=8)
        self.c.setTitle("Reporte de Chequeras de Bonos")
        self.c.setCreator("bench")
        self.c.setLineWidth(0)
        self.printed = printed
        self.font = None

    def text(self, text, x, y, width, height, size, bold=False, align="left", figure=False):
        """A text in its box (mm from the top left): centred vertically, elided with "…" or, for a figure,
        narrowed to fit."""
        if not text:
            return
        name = "DejaVu-Bold" if bold else "DejaVu"
        if self.font != (name, size):
            self.c.setFont(name, size)
            self.font = (name, size)
        w = pdfmetrics.stringWidth(text, name, size) / mm
        base = PAGE_H - (y + (height - HEIGHT * size / mm) / 2 + ASCENT * size / mm)
        if w > width and figure and width > 0:
            self.c.saveState()
            self.c.translate(x * mm, 0)
            self.c.scale(width / w, 1)
            self.c.drawString(0, base * mm, text)
            self.c.restoreState()
            self.font = None
            return
        if w > width:
            while text and pdfmetrics.stringWidth(text + "…", name, size) / mm > width:
                text = text[:-1]
            text += "…"
            w = pdfmetrics.stringWidth(text, name, size) / mm
        if align == "right":
            x += width - w
        elif align == "center":
            x += (width - w) / 2
        self.c.drawString(x * mm, base * mm, text)

    def band(self, text, x, y, width, size, bold=False, align="left", figure=False):
        self.text(text, x, y, width, HEIGHT * size / mm, size, bold, align, figure)

    def line(self, y):
        self.c.line(LEFT * mm, (PAGE_H - y) * mm, (PAGE_W - RIGHT) * mm, (PAGE_H - y) * mm)

    def page_header(self, y, f):
        date = self.printed.strftime("%d/%m/%Y")
        self.band(f["NombreEmpresa"], LEFT, y, 130, 13, bold=True)
        self.band("Fecha: " + date, LEFT + 130, y + 1, 56, 8, align="right")
        self.band(f["Direccion"], LEFT, y + 6.5, 130, 8)
        self.band(f["Localidad"], LEFT, y + 10.5, 90, 8)
        self.band("Tel.: " + f["Telefono"], LEFT + 90, y + 10.5, 96, 8)
        self.band("Reporte de Chequeras de Bonos", LEFT, y + 16.5, 186, 12, bold=True, align="center")
        self.band(f["parametros"], LEFT, y + 23.5, 186, 8, align="center")

    def column_header(self, y):
        x = LEFT
        for header, width, right, _ in COLUMNS:
            self.text(header, x + PAD, y, width - 2 * PAD, COLUMN_HEADER, 8, True, "right" if right else "left")
            x += width
        self.line(y + COLUMN_HEADER)

    def detail(self, y, cells):
        x = LEFT
        for (_, width, right, figure), cell in zip(COLUMNS, cells):
            self.text(cell, x + PAD, y, width - 2 * PAD, DETAIL, 8, False, "right" if right else "left", figure)
            x += width

    def group_header(self, y, group, continued):
        text = "Cuenta: %s  %s" % (group[0], group[1])
        self.band(text + (" (continuación)" if continued else ""), LEFT, y + 1, 186, 8.5, bold=True)

    def group_footer(self, y, n, total):
        self.line(y)
        self.band("Chequeras de la cuenta: " + count(n), LEFT + 18, y + 1.5, 64, 8)
        self.band(money(total), IMPORTE_X + PAD, y + 1.5, 30 - 2 * PAD, 8, bold=True, align="right", figure=True)

    def report_footer(self, y, n, total):
        self.line(y)
        self.band("Total de chequeras: " + count(n), LEFT, y + 2.5, 82, 9, bold=True)
        self.band(money(total), IMPORTE_X + PAD, y + 2.5, 30 - 2 * PAD, 9, bold=True, align="right", figure=True)

    def page_footer(self, page, pages):
        when = self.printed.strftime("%d/%m/%Y") + " a las " + self.printed.strftime("%H:%M:%S")
        self.band("Impreso el " + when, LEFT, FOOTER_TOP + 1.5, 100, 7)
        self.band("Página %d de %d" % (page, pages), LEFT + 126, FOOTER_TOP + 1.5, 60, 7, align="right", figure=True)


def read(db):
    con = sqlite3.connect(db)
    con.create_collation("ZEN_CI", ci)
    rows = []
    for r in con.execute(
        "SELECT IdBono, Cuenta, NombreCuenta, FechaCarga, BonoDesde, BonoHasta, Importe, idcomprobante, "
        "recepcionados, Estado FROM v_mv_bonos ORDER BY Cuenta, IdBono"
    ):
        d = r[3]
        rows.append(((r[1], r[2] or ""), r[6],
                     [str(r[0]), d[8:10] + "/" + d[5:7] + "/" + d[0:4], str(r[4]), str(r[5]), money(r[6]), r[7] or "",
                      str(r[8]), r[9] or ""]))
    return rows


def layout(rows):
    """Pages as lists of (kind, y, data), with the program's rules for breaks."""
    pages = []
    state = {"y": 0.0, "body_top": 0.0}

    def open_page(first, group, columns=True):
        pages.append([])
        y = TOP
        pages[-1].append(("page_header", y, None))
        y += PAGE_HEADER
        if columns:
            pages[-1].append(("column_header", y, None))
            y += COLUMN_HEADER
        if not first and group is not None:
            pages[-1].append(("group_header", y, (group, True)))
            y += GROUP_HEADER
        state["y"] = state["body_top"] = y

    def fit(height, group, columns=True):
        if state["y"] + height > FOOTER_TOP + 1e-6 and state["y"] > state["body_top"] + 1e-6:
            open_page(False, group, columns)

    def place(kind, height, data):
        pages[-1].append((kind, state["y"], data))
        state["y"] += height

    open_page(True, None)
    group, first_of_group, total = None, 0, 0.0
    n = len(rows)
    for i, (key, amount, cells) in enumerate(rows):
        if group is None or ci(key[0], group[0]) != 0:
            group, first_of_group, total = key, i, 0.0
            fit(GROUP_HEADER + DETAIL, None)
            place("group_header", GROUP_HEADER, (group, False))
        last = i + 1 == n or ci(rows[i + 1][0][0], group[0]) != 0
        fit(DETAIL + (GROUP_FOOTER if last else 0), group)
        place("detail", DETAIL, cells)
        total += amount
        if last:
            fit(GROUP_FOOTER, None)
            place("group_footer", GROUP_FOOTER, (i - first_of_group + 1, total))
    fit(REPORT_FOOTER, None, columns=False)  # a page opened for the totals alone has no column header
    place("report_footer", REPORT_FOOTER, (n, sum(r[1] for r in rows)))
    return pages


def main():
    db, out = sys.argv[1], sys.argv[2]
    formulas = {"NombreEmpresa": "Bonos del Litoral S.A.", "Direccion": "San Martín 1234 ", "Localidad": "Rosario",
                "Telefono": "0341 4123456", "parametros": "Fecha:  -   Cuenta: -  Numero:  - "}
    pages = layout(read(db))
    w = Writer(out, datetime.datetime.now())
    for number, page in enumerate(pages, 1):
        for kind, y, data in page:
            if kind == "page_header":
                w.page_header(y, formulas)
            elif kind == "column_header":
                w.column_header(y)
            elif kind == "group_header":
                w.group_header(y, *data)
            elif kind == "detail":
                w.detail(y, data)
            elif kind == "group_footer":
                w.group_footer(y, *data)
            else:
                w.report_footer(y, *data)
        w.page_footer(number, len(pages))
        w.c.showPage()
        w.font = None
    w.c.save()


if __name__ == "__main__":
    main()
