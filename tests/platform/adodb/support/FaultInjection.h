#pragma once
// Makes the next operations of every connection fail the way a server can, for what no real component
// produces here (a link lost in mid-statement, a given server error number). Linking this into a test
// program puts a fault-making engine around every engine its connections open (adodb::setBackendWrapper).
#include <QString>

#include "platform/adodb/AdoError.h"

namespace adodb {

struct Fault {
  enum Kind {
    LostLink,     // the link breaks: this and every later statement fail with E_FAIL_ / 08S01 until reopened
    ServerError,  // one statement fails with the given error
  };
  Kind kind = LostLink;
  AdoError error;  // for ServerError: Number, NativeError, SQLState, Description
};

class FaultInjection {
 public:
  // The next `count` statements (Execute and Recordset::Open) whose text contains `sqlContains`
  // (any case; empty = every statement) fail.
  static void failStatements(int count, const Fault& fault, const QString& sqlContains = {});
  // The next `count` Connection::Open calls fail as a server that cannot be reached.
  static void failOpens(int count);
  static void reset();
};

AdoError lostLinkError();

}  // namespace adodb
