#pragma once
#include <QByteArrayView>
#include <QtGlobal>
#include <optional>
#include <memory>
#include <vector>

#include "platform/runtime/Value.h"

namespace adodb {

// The cells of a fetched result, kept compact: numbers in place, texts as UTF-8 in one buffer, everything
// else as a value. A cell becomes an rt::Value when it is read, so opening a large result costs little more
// than the engine's own loop.
class CellStore {
 public:
  CellStore() = default;
  CellStore(const CellStore& o) { *this = o; }
  CellStore& operator=(const CellStore& o);
  CellStore(CellStore&&) noexcept = default;
  CellStore& operator=(CellStore&&) noexcept = default;

  void appendNull() { push(Kind::Null, 0, 0); }
  void appendBool(bool b) { push(Kind::Bool, b ? 1 : 0, 0); }
  void appendInt(qint64 i) { push(Kind::Int, i, 0); }
  void appendDouble(double d);
  void appendCurrencyRaw(qint64 scaled) { push(Kind::Currency, scaled, 0); }
  void appendText(const char* utf8, int bytes) { appendBytes(Kind::Text, utf8, bytes); }
  // A stored date text; read as a date when it parses, else as the text.
  void appendDateText(const char* utf8, int bytes) { appendBytes(Kind::DateText, utf8, bytes); }
  void append(const rt::Value& v);

  qint64 size() const { return m_count; }
  bool isEmpty() const { return m_count == 0; }
  rt::Value at(qint64 index) const;
  // The UTF-8 bytes of a text cell, without making a value (fast scans); nullopt for any other cell.
  std::optional<QByteArrayView> utf8At(qint64 index) const {
    const Cell& c = cellAt(index);
    if (c.kind != Kind::Text) return std::nullopt;
    return QByteArrayView(textAt(c.payload), static_cast<qsizetype>(c.length));
  }
  void set(qint64 index, const rt::Value& v);
  void clear();

 private:
  enum class Kind : quint8 { Null, Bool, Int, Double, Currency, Text, DateText, Value };
  struct Cell {
    qint64 payload;  // number, double bits, text position (block << 32 | offset) or index of a value
    quint32 length;
    Kind kind;
  };
  // Fixed-size blocks: growing never copies what was fetched.
  static constexpr int kCellShift = 14;  // 16384 cells per block
  static constexpr size_t kTextBlock = 1 << 20;

  void push(Kind k, qint64 payload, quint32 length) {
    if ((m_count & ((1 << kCellShift) - 1)) == 0) m_blocks.emplace_back(new Cell[size_t(1) << kCellShift]);
    m_blocks.back()[m_count & ((1 << kCellShift) - 1)] = Cell{payload, length, k};
    ++m_count;
  }
  Cell& cellAt(qint64 i) { return m_blocks[static_cast<size_t>(i >> kCellShift)][i & ((1 << kCellShift) - 1)]; }
  const Cell& cellAt(qint64 i) const { return m_blocks[static_cast<size_t>(i >> kCellShift)][i & ((1 << kCellShift) - 1)]; }
  const char* textAt(qint64 payload) const {
    return m_text[static_cast<size_t>(payload >> 32)].data.get() + (payload & 0xffffffff);
  }
  void appendBytes(Kind k, const char* p, int n);

  struct TextBlock {
    std::unique_ptr<char[]> data;
    size_t used = 0;
    size_t capacity = 0;
  };
  std::vector<std::unique_ptr<Cell[]>> m_blocks;
  qint64 m_count = 0;
  std::vector<TextBlock> m_text;
  std::vector<rt::Value> m_values;
};

}  // namespace adodb
