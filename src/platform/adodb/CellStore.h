#pragma once
#include <QByteArrayView>
#include <QtGlobal>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/runtime/Value.h"

namespace adodb {

// The cells of a fetched result, kept compact: nine bytes a cell (a kind and eight bytes of payload), numbers
// and dates in place, texts as UTF-8 in large blocks, anything else as a value. A cell becomes an rt::Value
// when it is read, so opening a large result costs little more than the engine's own loop. Reads keep the
// last texts and dates they made, so reading a cell again neither allocates nor converts (one thread only).
class CellStore {
 public:
  CellStore();
  ~CellStore();
  CellStore(const CellStore& o);
  CellStore& operator=(const CellStore& o);
  CellStore(CellStore&&) noexcept;
  CellStore& operator=(CellStore&&) noexcept;

  void appendNull() { push(Kind::Null, 0); }
  void appendBool(bool b) { push(Kind::Bool, b ? 1 : 0); }
  void appendInt(qint64 i) { push(Kind::Int, i); }
  void appendDouble(double d) {
    qint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    push(Kind::Double, bits);
  }
  void appendCurrencyRaw(qint64 scaled) { push(Kind::Currency, scaled); }
  void appendText(const char* utf8, int bytes) {
    const size_t n = static_cast<size_t>(bytes);
    if (n <= m_textRoom && n != 0) {
      std::memcpy(m_textEnd, utf8, n);
      pushWrittenText(n);
    } else {
      appendLongText(utf8, n);
    }
  }
  // UTF-16 text, kept as UTF-8 when it reads back the same.
  void appendText(const char16_t* text, qsizetype chars);
  // A stored date text ("yyyy-MM-dd[ HH:mm:ss[.zzz]]", ...): read as a date when it parses, else as the text.
  void appendDateText(const char* utf8, int bytes);
  // A date and time from the engine's own fields: always read as that QDateTime.
  void appendTimestamp(int year, int month, int day, int hour, int minute, int second, int msec);
  void append(const rt::Value& v);
  // For a row-major store of `columns` cells a row: a text equal to the one in the same column of the row
  // before shares its bytes, so a value repeated down a column (a group's name) is kept once.
  void shareRepeatsDown(int columns) { m_repeatBack = columns > 0 ? columns : 0; }

  qint64 size() const { return m_count; }
  bool isEmpty() const { return m_count == 0; }
  rt::Value at(qint64 index) const;
  // The UTF-8 bytes of a text cell, without making a value (fast scans); nullopt for any other cell.
  std::optional<QByteArrayView> utf8At(qint64 index) const {
    const Block& b = *m_blocks[static_cast<size_t>(index >> kCellShift)];
    const qint64 slot = index & kCellMask;
    if (b.kind[slot] != Kind::Text) return std::nullopt;
    size_t n = 0;
    const char* p = textAt(b.payload[slot], &n);
    return QByteArrayView(p, static_cast<qsizetype>(n));
  }
  void set(qint64 index, const rt::Value& v);
  void clear();

 private:
  enum class Kind : quint8 { Null, Bool, Int, Double, Currency, Text, DateText, Date, Timestamp, Value };
  static constexpr int kCellShift = 14;  // 16384 cells per block
  static constexpr qint64 kCellMask = (qint64(1) << kCellShift) - 1;
  static constexpr size_t kTextBlock = size_t(1) << 20;
  // Text payload: block (20 bits) | offset (20 bits) | length (24 bits); a text longer than a block gets a
  // block of its own at offset 0.
  static constexpr size_t kMaxText = (size_t(1) << 24) - 1;
  static constexpr size_t kMaxTextBlocks = size_t(1) << 20;

  struct Block {
    qint64 payload[size_t(1) << kCellShift];
    Kind kind[size_t(1) << kCellShift];
  };

  void push(Kind k, qint64 payload) {
    const qint64 slot = m_count & kCellMask;
    if (slot == 0) {
      m_blocks.emplace_back(newBlock());
      m_tail = m_blocks.back().get();
    }
    m_tail->payload[slot] = payload;
    m_tail->kind[slot] = k;
    ++m_count;
  }
  // The n bytes just written at m_textEnd become the next cell: the row before's text of this column when
  // they repeat it (and the room they took stays free), else a new text.
  void pushWrittenText(size_t n) {
    if (m_repeatBack > 0 && m_count >= m_repeatBack) {
      const qint64 above = m_count - m_repeatBack;
      const Block& b = *m_blocks[static_cast<size_t>(above >> kCellShift)];
      const qint64 slot = above & kCellMask;
      if (b.kind[slot] == Kind::Text && (static_cast<quint64>(b.payload[slot]) & kMaxText) == n) {
        size_t len = 0;
        if (std::memcmp(textAt(b.payload[slot], &len), m_textEnd, n) == 0) {
          push(Kind::Text, b.payload[slot]);
          return;
        }
      }
    }
    push(Kind::Text, textPayload(n));
    m_textEnd += n;
    m_textUsed += n;
    m_textRoom -= n;
  }
  qint64 textPayload(size_t n) const {
    return static_cast<qint64>((static_cast<quint64>(m_textBlock) << 44) | (static_cast<quint64>(m_textUsed) << 24) | n);
  }
  // Payload 0 is the empty text (every other text has a length).
  const char* textAt(qint64 payload, size_t* length) const {
    const auto p = static_cast<quint64>(payload);
    *length = static_cast<size_t>(p & kMaxText);
    if (payload == 0) return "";
    return m_text[static_cast<size_t>(p >> 44)].data.get() + ((p >> 24) & 0xfffff);
  }
  struct BlockDeleter {
    void operator()(Block* b) const;
  };
  struct TextDeleter {
    size_t bytes;
    void operator()(char* p) const;
  };
  static Block* newBlock();
  static std::unique_ptr<char[], TextDeleter> newText(size_t bytes);
  void appendLongText(const char* utf8, size_t n);
  void appendValue(const rt::Value& v);
  rt::Value textValue(qint64 index, qint64 payload) const;
  rt::Value dateValue(qint64 payload, bool textWhenInvalid) const;
  void copyFrom(const CellStore& o);

  std::vector<std::unique_ptr<Block, BlockDeleter>> m_blocks;
  Block* m_tail = nullptr;  // the last block
  qint64 m_count = 0;
  struct TextBlock {
    std::unique_ptr<char[], TextDeleter> data{nullptr, TextDeleter{0}};
    size_t capacity = 0;
    size_t used = 0;  // of the current block: m_textUsed
  };
  std::vector<TextBlock> m_text;
  size_t m_textBlock = 0;  // the block short texts go to, and its free space
  char* m_textEnd = nullptr;
  size_t m_textUsed = 0;
  size_t m_textRoom = 0;
  std::vector<rt::Value> m_values;
  int m_repeatBack = 0;  // shareRepeatsDown

  struct ReadCache;
  mutable std::unique_ptr<ReadCache> m_cache;
};

}  // namespace adodb
