#!/usr/bin/env python3
"""The old reportlab baseline of bench/report, kept for the record: the booklet rows alone as a LongTable (no
page header or footer, no groups, no totals), whose cost grows faster than the rows.

usage: reportlab_longtable.py <database> <output.pdf>
"""
import sqlite3
import sys

from reportlab.lib import colors
from reportlab.lib.pagesizes import A4
from reportlab.lib.units import mm
from reportlab.platypus import LongTable, SimpleDocTemplate, TableStyle


def ci(a, b):
    a, b = a.rstrip().lower(), b.rstrip().lower()
    return (a > b) - (a < b)


def main():
    db, out = sys.argv[1], sys.argv[2]
    con = sqlite3.connect(db)
    con.create_collation("ZEN_CI", ci)
    rows = [["Número", "Fecha carga", "Desde", "Hasta", "Importe", "Factura", "Recep.", "Estado"]]
    for r in con.execute(
        "SELECT IdBono, FechaCarga, BonoDesde, BonoHasta, Importe, IdComprobante, Recepcionados, Estado "
        "FROM v_mv_bonos ORDER BY Cuenta, IdBono"
    ):
        rows.append([str(r[0]), r[1][8:10] + "/" + r[1][5:7] + "/" + r[1][0:4], str(r[2]), str(r[3]),
                     "%.2f" % r[4], r[5] or "", str(r[6]), r[7]])
    table = LongTable(rows, colWidths=[18 * mm, 24 * mm, 20 * mm, 20 * mm, 26 * mm, 34 * mm, 14 * mm, 30 * mm],
                      repeatRows=1)
    table.setStyle(TableStyle([
        ("FONT", (0, 0), (-1, -1), "Helvetica", 8),
        ("FONT", (0, 0), (-1, 0), "Helvetica-Bold", 8),
        ("LINEBELOW", (0, 0), (-1, 0), 0.5, colors.black),
        ("ALIGN", (0, 0), (0, -1), "RIGHT"),
        ("ALIGN", (2, 0), (4, -1), "RIGHT"),
        ("ALIGN", (6, 0), (6, -1), "RIGHT"),
    ]))
    doc = SimpleDocTemplate(out, pagesize=A4, leftMargin=12 * mm, rightMargin=12 * mm, topMargin=10 * mm,
                            bottomMargin=10 * mm, title="Reporte de Chequeras de Bonos")
    doc.build([table])


if __name__ == "__main__":
    main()
