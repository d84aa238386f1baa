#pragma once
#include <curl/curl.h>

#include <QByteArray>

// A libcurl string list freed with its owner; libcurl copies each text appended.
struct ListaCurl {
  curl_slist* p = nullptr;
  ListaCurl() = default;
  ListaCurl(const ListaCurl&) = delete;
  ListaCurl& operator=(const ListaCurl&) = delete;
  ~ListaCurl() { curl_slist_free_all(p); }
  void agrega(const QByteArray& s) { p = curl_slist_append(p, s.constData()); }
};
