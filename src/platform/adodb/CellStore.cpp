/*
 * Stores a result's cells as typed 64-bit payloads in fixed-size blocks. A cell is found from its
 * index by block number (index >> kCellShift) and slot (index & kCellMask). Texts are kept as
 * UTF-8 in text blocks, and dates in their stored text form are packed into the payload. Anything
 * that fits no payload goes to the m_values list, with its position there as the payload. Cell and
 * text memory is taken from and given back to blockpool. Reads build an rt::Value on demand, with
 * a cache, created on first read, of recent texts and dates.
 */
#include "platform/adodb/CellStore.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "platform/adodb/BlockPool.h"
#include "platform/adodb/SqliteTypes.h"

namespace adodb {

namespace {

// A date and time in one payload: year + 32768 (16 bits), month (4), day (5), hour (5), minute (6),
// second (6), millisecond (10) and the text form it was read from (2).
enum DateForm : quint64 { DayOnly = 0, Seconds = 1, Millis = 2 };

// The ranges are the bit widths of packDate: 16 bits of year after the offset, 4 of month, 5 of
// day and hour, 6 of minute and second, and 10 of millisecond. Only the widths are checked, not
// calendar validity.
bool packable(int year, int month, int day, int hour, int minute, int second, int msec) {
  return year >= -32768 && year <= 32767 && month >= 0 && month < 16 && day >= 0 && day < 32 && hour >= 0 && hour < 32 && minute >= 0 &&
         minute < 64 && second >= 0 && second < 64 && msec >= 0 && msec < 1024;
}

// Fields are shifted in from the year down, with the form in the lowest two bits. That makes 54
// bits in all, and the year offset keeps the top field non-negative, so a packed date is never
// negative.
qint64 packDate(int year, int month, int day, int hour, int minute, int second, int msec, DateForm form) {
  quint64 p = static_cast<quint64>(year + 32768);
  p = (p << 4) | static_cast<quint64>(month);
  p = (p << 5) | static_cast<quint64>(day);
  p = (p << 5) | static_cast<quint64>(hour);
  p = (p << 6) | static_cast<quint64>(minute);
  p = (p << 6) | static_cast<quint64>(second);
  p = (p << 10) | static_cast<quint64>(msec);
  p = (p << 2) | form;
  return static_cast<qint64>(p);
}

struct DateFields {
  int year, month, day, hour, minute, second, msec;
  DateForm form;
};

// The exact reverse of packDate, reading from the low bits up.
DateFields unpackDate(qint64 payload) {
  auto p = static_cast<quint64>(payload);
  DateFields f;
  f.form = static_cast<DateForm>(p & 3);
  p >>= 2;
  f.msec = static_cast<int>(p & 1023);
  p >>= 10;
  f.second = static_cast<int>(p & 63);
  p >>= 6;
  f.minute = static_cast<int>(p & 63);
  p >>= 6;
  f.hour = static_cast<int>(p & 31);
  p >>= 5;
  f.day = static_cast<int>(p & 31);
  p >>= 5;
  f.month = static_cast<int>(p & 15);
  p >>= 4;
  f.year = static_cast<int>(p & 0xffff) - 32768;
  return f;
}

int twoDigits(const char* p) {
  // The unsigned subtraction turns any non-digit into a large value, so one comparison per
  // character rejects it.
  const unsigned a = static_cast<unsigned char>(p[0]) - '0', b = static_cast<unsigned char>(p[1]) - '0';
  return a < 10 && b < 10 ? int(a * 10 + b) : -1;
}

// The stored forms "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" and "yyyy-MM-dd HH:mm:ss.zzz" of a valid date, packed;
// -1 for any other text (kept as it is, and parsed when read).
qint64 packStoredDate(const char* s, int n) {
  DateForm form;
  // Only the lengths 10, 19 and 23 qualify, with ' ' at position 10, ':' at 13 and 16, and '.' at
  // 19 for the longest form.
  if (n == 10) form = DayOnly;
  else if (n == 19 && s[10] == ' ' && s[13] == ':' && s[16] == ':') form = Seconds;
  else if (n == 23 && s[10] == ' ' && s[13] == ':' && s[16] == ':' && s[19] == '.') form = Millis;
  else return -1;
  if (s[4] != '-' || s[7] != '-') return -1;
  const int c = twoDigits(s), y = twoDigits(s + 2), mo = twoDigits(s + 5), d = twoDigits(s + 8);
  int h = 0, mi = 0, se = 0, ms = 0;
  if (form != DayOnly) {
    h = twoDigits(s + 11);
    mi = twoDigits(s + 14);
    se = twoDigits(s + 17);
  }
  if (form == Millis) {
    const int hi = twoDigits(s + 20);
    const unsigned lo = static_cast<unsigned char>(s[22]) - '0';
    ms = hi < 0 || lo > 9 ? -1 : hi * 10 + int(lo);
  }
  if (c < 0 || y < 0 || mo < 0 || d < 0 || h < 0 || mi < 0 || se < 0 || ms < 0) return -1;
  // The year is built from two two-digit halves: "12" and "34" give 1234.
  const int year = c * 100 + y;
  // Calendar checks reject what the digit checks pass, such as month 13 or day 30 of February;
  // such text stays text.
  if (!QDate::isValid(year, mo, d) || !QTime::isValid(h, mi, se, ms)) return -1;
  return packDate(year, mo, d, h, mi, se, ms, form);
}

// Writes the fields back in the form they were read from, so a packed date reads as the same text
// it came from.
QString storedDateText(const DateFields& f) {
  char buf[32];
  int n;
  if (f.form == DayOnly) n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", f.year, f.month, f.day);
  else if (f.form == Seconds)
    n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute, f.second);
  else n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", f.year, f.month, f.day, f.hour, f.minute, f.second, f.msec);
  return QString::fromLatin1(buf, n);
}

// Bytes of `text` as UTF-8; -1 when UTF-8 would not give the same text back (an unpaired surrogate, or a
// leading byte-order mark a decoder may drop).
qsizetype utf8Length(const char16_t* text, qsizetype chars) {
  if (chars > 0 && text[0] == 0xfeff) return -1;
  qsizetype bytes = 0;
  for (qsizetype i = 0; i < chars; ++i) {
    const char16_t c = text[i];
    if (c < 0x80) bytes += 1;
    else if (c < 0x800) bytes += 2;
    else if (c >= 0xd800 && c < 0xdc00) {
      // A high surrogate needs a low one right after it; the pair counts as one 4-byte sequence.
      if (i + 1 >= chars || text[i + 1] < 0xdc00 || text[i + 1] >= 0xe000) return -1;
      bytes += 4;
      ++i;
    } else if (c >= 0xdc00 && c < 0xe000) return -1;
    else bytes += 3;
  }
  return bytes;
}

// Writes exactly as many bytes as utf8Length counted, and reads the low half of a pair without
// testing it, so the text must have passed utf8Length first.
void encodeUtf8(const char16_t* text, qsizetype chars, char* out) {
  auto* o = reinterpret_cast<unsigned char*>(out);
  for (qsizetype i = 0; i < chars; ++i) {
    char32_t c = text[i];
    if (c < 0x80) {
      *o++ = static_cast<unsigned char>(c);
    } else if (c < 0x800) {
      *o++ = static_cast<unsigned char>(0xc0 | (c >> 6));
      *o++ = static_cast<unsigned char>(0x80 | (c & 0x3f));
    } else if (c >= 0xd800 && c < 0xdc00) {
      // Example: U+1F600 arrives as D83D DE00, and 0x10000 + (0x3D << 10) + 0x200 gives 0x1F600.
      c = 0x10000 + ((c - 0xd800) << 10) + (text[++i] - 0xdc00);
      *o++ = static_cast<unsigned char>(0xf0 | (c >> 18));
      *o++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3f));
      *o++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3f));
      *o++ = static_cast<unsigned char>(0x80 | (c & 0x3f));
    } else {
      *o++ = static_cast<unsigned char>(0xe0 | (c >> 12));
      *o++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3f));
      *o++ = static_cast<unsigned char>(0x80 | (c & 0x3f));
    }
  }
}

}  // namespace

// What reads made last: texts by cell, dates by their packed fields (business rows repeat dates a lot, and
// making a local date-time is the dearest conversion there is).
struct CellStore::ReadCache {
  // Text slots are chosen by the low bits of the cell index, so the count is a power of two; date
  // slots use the top 8 bits of a hash, hence 256.
  static constexpr int kTexts = 64;
  static constexpr int kDates = 256;
  qint64 textCell[kTexts];
  QString texts[kTexts];
  qint64 dateKey[kDates];
  QDateTime dates[kDates];
  ReadCache() {
    // -1 marks an empty slot, since no cell index and no packed date is negative.
    std::fill(std::begin(textCell), std::end(textCell), -1);
    std::fill(std::begin(dateKey), std::end(dateKey), -1);
  }
};

// Blocks live in pooled memory: built here by placement new and handed back to the pool by
// BlockDeleter.
CellStore::Block* CellStore::newBlock() { return new (blockpool::take(sizeof(Block))) Block; }
void CellStore::BlockDeleter::operator()(Block* b) const { blockpool::give(b, sizeof(Block)); }

std::unique_ptr<char[], CellStore::TextDeleter> CellStore::newText(size_t bytes) {
  return {static_cast<char*>(blockpool::take(bytes)), TextDeleter{bytes}};
}

// Only blocks of the usual size are worth keeping; a long text's own block goes back to the system.
void CellStore::TextDeleter::operator()(char* p) const {
  if (bytes == kTextBlock) blockpool::give(p, bytes);
  else ::operator delete(p);
}

CellStore::CellStore() = default;
CellStore::~CellStore() = default;
CellStore::CellStore(const CellStore& o) { copyFrom(o); }

CellStore& CellStore::operator=(const CellStore& o) {
  if (this != &o) {
    clear();
    copyFrom(o);
  }
  return *this;
}

// The members start out default, then the move assignment takes over o's state.
CellStore::CellStore(CellStore&& o) noexcept { *this = std::move(o); }

CellStore& CellStore::operator=(CellStore&& o) noexcept {
  if (this == &o) return *this;
  m_blocks = std::move(o.m_blocks);
  m_tail = std::exchange(o.m_tail, nullptr);
  m_count = std::exchange(o.m_count, 0);
  m_text = std::move(o.m_text);
  m_textBlock = std::exchange(o.m_textBlock, 0);
  m_textEnd = std::exchange(o.m_textEnd, nullptr);
  m_textUsed = std::exchange(o.m_textUsed, 0);
  m_textRoom = std::exchange(o.m_textRoom, 0);
  m_values = std::move(o.m_values);
  m_repeatBack = std::exchange(o.m_repeatBack, 0);
  m_cache = std::move(o.m_cache);
  // After its members have been moved out, o is cleared and left as an empty store.
  o.clear();
  return *this;
}

void CellStore::copyFrom(const CellStore& o) {
  // Each cell block is copied into pooled memory.
  for (const auto& b : o.m_blocks) m_blocks.emplace_back(new (blockpool::take(sizeof(Block))) Block(*b));
  m_count = o.m_count;
  m_tail = m_blocks.empty() ? nullptr : m_blocks.back().get();
  // Text blocks keep their size: a text's position is part of its cell.
  for (size_t i = 0; i < o.m_text.size(); ++i) {
    const TextBlock& from = o.m_text[i];
    TextBlock to;
    to.capacity = from.capacity;
    // For the block being filled, the current fill mark is m_textUsed; that block's own used field
    // is only brought up to date when a new block is started.
    to.used = i == o.m_textBlock && o.m_textEnd ? o.m_textUsed : from.used;
    to.data = newText(to.capacity);
    std::memcpy(to.data.get(), from.data.get(), to.used);
    m_text.push_back(std::move(to));
  }
  m_textBlock = o.m_textBlock;
  m_textUsed = o.m_textUsed;
  m_textRoom = o.m_textRoom;
  // The write pointer is rebuilt to point into this store's own copy of the current block.
  m_textEnd = o.m_textEnd ? m_text[m_textBlock].data.get() + m_textUsed : nullptr;
  m_values = o.m_values;
  m_repeatBack = o.m_repeatBack;
}

void CellStore::clear() {
  m_blocks.clear();
  m_tail = nullptr;
  m_count = 0;
  m_text.clear();
  m_textBlock = 0;
  m_textEnd = nullptr;
  m_textUsed = m_textRoom = 0;
  m_values.clear();
  m_repeatBack = 0;
  // The read cache goes too, since its entries name cells that no longer exist.
  m_cache.reset();
}

void CellStore::appendLongText(const char* utf8, size_t n) {
  // An empty text stores no bytes and is pushed with payload 0.
  if (n == 0) {
    push(Kind::Text, 0);
    return;
  }
  // A text over kMaxText, or any text once kMaxTextBlocks blocks exist, goes to the value list as
  // a QString.
  if (n > kMaxText || m_text.size() >= kMaxTextBlocks) {
    appendValue(rt::Value(QString::fromUtf8(utf8, static_cast<qsizetype>(n))));
    return;
  }
  TextBlock b;
  // The payload of a text in a block of its own is the block number shifted left 44 bits, OR the
  // length: block 3 and 5000 bytes give (3 << 44) | 5000.
  if (n > kTextBlock / 4) {  // a block of its own; short texts keep filling the current one
    b.capacity = b.used = n;
    b.data = newText(n);
    std::memcpy(b.data.get(), utf8, n);
    m_text.push_back(std::move(b));
    push(Kind::Text, static_cast<qint64>((static_cast<quint64>(m_text.size() - 1) << 44) | n));
    return;
  }
  // Saves the fill mark of the block being left before a fresh one is started.
  if (m_textEnd) m_text[m_textBlock].used = m_textUsed;
  b.capacity = kTextBlock;
  b.data = newText(kTextBlock);
  m_text.push_back(std::move(b));
  m_textBlock = m_text.size() - 1;
  m_textEnd = m_text.back().data.get();
  m_textUsed = 0;
  m_textRoom = kTextBlock;
  // The fresh block now has room, and the text is appended through the UTF-8 overload.
  appendText(utf8, static_cast<int>(n));
}

void CellStore::appendText(const char16_t* text, qsizetype chars) {
  const qsizetype bytes = utf8Length(text, chars);
  // Text that would not come back the same through UTF-8, or is too long, is kept as a QString
  // value.
  if (bytes < 0 || static_cast<size_t>(bytes) > kMaxText) {
    appendValue(rt::Value(QString(reinterpret_cast<const QChar*>(text), chars)));
    return;
  }
  const auto n = static_cast<size_t>(bytes);
  // When the current block has room, the text is encoded straight into it; an empty text or one
  // that does not fit goes through appendLongText.
  if (n != 0 && n <= m_textRoom) {
    encodeUtf8(text, chars, m_textEnd);
    pushWrittenText(n);
    return;
  }
  // Encodes into a temporary buffer first, since appendLongText takes UTF-8 bytes.
  std::string utf8(n, '\0');
  encodeUtf8(text, chars, utf8.data());
  appendLongText(utf8.data(), n);
}

void CellStore::appendDateText(const char* utf8, int bytes) {
  const qint64 packed = packStoredDate(utf8, bytes);
  // A packed date is never negative, so a negative result only means the text is not one of the
  // three stored forms.
  if (packed >= 0) {
    push(Kind::Date, packed);
    return;
  }
  appendText(utf8, bytes);
  // The cell just appended is number m_count - 1 in the tail block. Only a text cell is retagged;
  // a text the value list took stays a Value.
  Kind& kind = m_tail->kind[(m_count - 1) & kCellMask];
  if (kind == Kind::Text) kind = Kind::DateText;
}

void CellStore::appendTimestamp(int year, int month, int day, int hour, int minute, int second, int msec) {
  // Timestamps are always packed in the millisecond form; fields out of range make a QDateTime
  // value instead.
  if (packable(year, month, day, hour, minute, second, msec))
    push(Kind::Timestamp, packDate(year, month, day, hour, minute, second, msec, Millis));
  else appendValue(rt::Value(QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec))));
}

void CellStore::append(const rt::Value& v) {
  switch (v.type()) {
    case rt::Value::Type::Null: appendNull(); return;
    case rt::Value::Type::Bool: appendBool(v.asBool()); return;
    case rt::Value::Type::Int: appendInt(v.asInt()); return;
    case rt::Value::Type::Double: appendDouble(v.asDouble()); return;
    case rt::Value::Type::Currency: appendCurrencyRaw(v.asCurrency().raw()); return;
    case rt::Value::Type::Text: appendText(reinterpret_cast<const char16_t*>(v.asText().utf16()), v.asText().size()); return;
    // Any other type goes to the value list as it is.
    default: appendValue(v);
  }
}

void CellStore::appendValue(const rt::Value& v) {
  m_values.push_back(v);
  push(Kind::Value, static_cast<qint64>(m_values.size() - 1));
}

rt::Value CellStore::at(qint64 index) const {
  // There is no bounds check, so the index must be below the number of cells appended.
  const Block& b = *m_blocks[static_cast<size_t>(index >> kCellShift)];
  const qint64 slot = index & kCellMask;
  const qint64 p = b.payload[slot];
  switch (b.kind[slot]) {
    case Kind::Null: return rt::Value::null();
    case Kind::Bool: return rt::Value(p != 0);
    case Kind::Int: return rt::Value(p);
    case Kind::Double: {
      double d;
      // A double is kept as its bit pattern in the payload.
      std::memcpy(&d, &p, sizeof d);
      return rt::Value(d);
    }
    case Kind::Currency: return rt::Value(rt::Currency::fromRaw(p));
    case Kind::Text: return textValue(index, p);
    // Text that looked like a date but did not pack is parsed on each read; if parsing fails, the
    // text itself is returned.
    case Kind::DateText: {
      size_t n;
      const char* s = textAt(p, &n);
      const QDateTime dt = parseStoredDate(s, static_cast<int>(n));
      if (dt.isValid()) return rt::Value(dt);
      return rt::Value(QString::fromUtf8(s, static_cast<qsizetype>(n)));
    }
    // A Date cell reads as its text when its time is invalid in the local zone; a Timestamp cell
    // returns its QDateTime as it is.
    case Kind::Date: return dateValue(p, true);
    case Kind::Timestamp: return dateValue(p, false);
    case Kind::Value: return m_values[static_cast<size_t>(p)];
  }
  // Reached only for a kind value outside the switch.
  return {};
}

rt::Value CellStore::textValue(qint64 index, qint64 payload) const {
  if (!m_cache) m_cache = std::make_unique<ReadCache>();
  // The slot comes from the low six bits of the index, so cells 5 and 69 share slot 5 and push
  // each other out.
  const int slot = static_cast<int>(index & (ReadCache::kTexts - 1));
  if (m_cache->textCell[slot] != index) {
    size_t n;
    const char* s = textAt(payload, &n);
    m_cache->texts[slot] = QString::fromUtf8(s, static_cast<qsizetype>(n));
    m_cache->textCell[slot] = index;
  }
  // The cached QString is returned, so reading a cell again does not decode its UTF-8 again.
  return rt::Value(m_cache->texts[slot]);
}

rt::Value CellStore::dateValue(qint64 payload, bool textWhenInvalid) const {
  if (!m_cache) m_cache = std::make_unique<ReadCache>();
  // Multiplying by a fixed constant spreads the packed fields, and the top 8 bits give a slot from
  // 0 to 255.
  const auto h = static_cast<quint64>(payload) * 0x9e3779b97f4a7c15ULL;
  const int slot = static_cast<int>(h >> 56);
  if (m_cache->dateKey[slot] != payload) {
    const DateFields f = unpackDate(payload);
    m_cache->dates[slot] = QDateTime(QDate(f.year, f.month, f.day), QTime(f.hour, f.minute, f.second, f.msec));
    m_cache->dateKey[slot] = payload;
  }
  const QDateTime& dt = m_cache->dates[slot];
  // A stored wall-clock time the local zone skips reads as its text, as the text itself would.
  if (textWhenInvalid && !dt.isValid()) return rt::Value(storedDateText(unpackDate(payload)));
  return rt::Value(dt);
}

void CellStore::set(qint64 index, const rt::Value& v) {
  // Whatever kind the cell had, it becomes a Value cell that points at a new entry at the end of
  // the list.
  m_values.push_back(v);
  Block& b = *m_blocks[static_cast<size_t>(index >> kCellShift)];
  b.payload[index & kCellMask] = static_cast<qint64>(m_values.size() - 1);
  b.kind[index & kCellMask] = Kind::Value;
}

}  // namespace adodb
