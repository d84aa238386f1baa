#include "platform/adodb/CellStore.h"

#include <cstring>

#include "platform/adodb/SqliteTypes.h"

namespace adodb {

CellStore& CellStore::operator=(const CellStore& o) {
  if (this == &o) return *this;
  constexpr size_t blockCells = size_t(1) << kCellShift;
  m_blocks.clear();
  for (const auto& b : o.m_blocks) {
    m_blocks.emplace_back(new Cell[blockCells]);
    std::memcpy(static_cast<void*>(m_blocks.back().get()), b.get(), blockCells * sizeof(Cell));
  }
  m_count = o.m_count;
  m_text.clear();
  for (const TextBlock& b : o.m_text) {
    TextBlock c;
    c.capacity = b.capacity;
    c.used = b.used;
    c.data.reset(new char[b.capacity]);
    std::memcpy(c.data.get(), b.data.get(), b.used);
    m_text.push_back(std::move(c));
  }
  m_values = o.m_values;
  return *this;
}

void CellStore::appendDouble(double d) {
  qint64 bits;
  std::memcpy(&bits, &d, sizeof bits);
  push(Kind::Double, bits, 0);
}

void CellStore::appendBytes(Kind k, const char* p, int n) {
  const size_t len = static_cast<size_t>(n);
  if (m_text.empty() || m_text.back().capacity - m_text.back().used < len) {
    TextBlock b;
    b.capacity = len > kTextBlock ? len : kTextBlock;
    b.data.reset(new char[b.capacity]);
    m_text.push_back(std::move(b));
  }
  TextBlock& b = m_text.back();
  std::memcpy(b.data.get() + b.used, p, len);
  push(k, (static_cast<qint64>(m_text.size() - 1) << 32) | static_cast<qint64>(b.used), static_cast<quint32>(n));
  b.used += len;
}

void CellStore::append(const rt::Value& v) {
  switch (v.type()) {
    case rt::Value::Type::Null: appendNull(); return;
    case rt::Value::Type::Bool: appendBool(v.asBool()); return;
    case rt::Value::Type::Int: appendInt(v.asInt()); return;
    case rt::Value::Type::Double: appendDouble(v.asDouble()); return;
    case rt::Value::Type::Currency: appendCurrencyRaw(v.asCurrency().raw()); return;
    default:
      m_values.push_back(v);
      push(Kind::Value, static_cast<qint64>(m_values.size() - 1), 0);
  }
}

rt::Value CellStore::at(qint64 index) const {
  const Cell& c = cellAt(index);
  switch (c.kind) {
    case Kind::Null: return rt::Value::null();
    case Kind::Bool: return rt::Value(c.payload != 0);
    case Kind::Int: return rt::Value(c.payload);
    case Kind::Double: {
      double d;
      std::memcpy(&d, &c.payload, sizeof d);
      return rt::Value(d);
    }
    case Kind::Currency: return rt::Value(rt::Currency::fromRaw(c.payload));
    case Kind::Text: return rt::Value(QString::fromUtf8(textAt(c.payload), static_cast<qsizetype>(c.length)));
    case Kind::DateText: {
      const char* p = textAt(c.payload);
      const QDateTime dt = parseStoredDate(p, static_cast<int>(c.length));
      if (dt.isValid()) return rt::Value(dt);
      return rt::Value(QString::fromUtf8(p, static_cast<qsizetype>(c.length)));
    }
    case Kind::Value: return m_values[static_cast<size_t>(c.payload)];
  }
  return {};
}

void CellStore::set(qint64 index, const rt::Value& v) {
  Cell& c = cellAt(index);
  m_values.push_back(v);
  c = Cell{static_cast<qint64>(m_values.size() - 1), 0, Kind::Value};
}

void CellStore::clear() {
  m_blocks.clear();
  m_count = 0;
  m_text.clear();
  m_values.clear();
}

}  // namespace adodb
