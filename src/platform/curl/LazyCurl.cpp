// The libcurl functions the program calls, each forwarding to the library loaded on first use. Linked
// directly, libcurl and the two dozen libraries it pulls in (TLS, Kerberos, LDAP, SSH) were loaded and
// relocated at every start of the program, which mostly never sends mail or transfers a file.
// A function missing here fails at link time: add it the same way. libcurl's one-time set-up runs when the
// library is loaded, so no caller makes it.
#define CURL_DISABLE_TYPECHECK  // the checking macros would rename the definitions below
#include <curl/curl.h>
#include <dlfcn.h>

#include <cstdarg>
#include <string>

namespace {

// The name holds no slash, so dlopen looks it up on the dynamic loader's usual search path.
constexpr const char* kLibreria = "libcurl.so.4";

// The outcome of the one load attempt: handle is null when it failed, and error then holds the
// loader's reason.
struct Libreria {
  void* handle = nullptr;
  std::string error;
};

// The function-local static runs the load once, on the first call from any wrapper, and C++ makes
// a concurrent first call wait for it. A failed load is kept as it is, so no later call tries
// again. RTLD_NOW resolves every symbol of the library and its dependencies at load, so a broken
// dependency fails here rather than in the middle of a transfer.
const Libreria& libreria() {
  static const Libreria l = [] {
    Libreria r;
    r.handle = dlopen(kLibreria, RTLD_NOW | RTLD_LOCAL);
    if (!r.handle) {
      const char* e = dlerror();
      // The loader's message is added only when dlerror gives one; otherwise the text names the
      // library alone.
      r.error = std::string("no se pudo cargar ") + kLibreria + (e ? std::string(": ") + e : std::string());
    } else if (auto* iniciar = reinterpret_cast<CURLcode (*)(long)>(dlsym(r.handle, "curl_global_init"))) {
      iniciar(CURL_GLOBAL_DEFAULT);  // libcurl's one-time set-up, before any other call reaches it
    }
    return r;
  }();
  return l;
}

// dlsym on this handle searches the library and its dependencies, so it reaches libcurl's own
// functions rather than the definitions below with the same names. The result is null when the
// load failed or the symbol is absent.
template <typename F>
F* funcion(const char* nombre) {
  const Libreria& l = libreria();
  return l.handle ? reinterpret_cast<F*>(dlsym(l.handle, nombre)) : nullptr;
}

}  // namespace

extern "C" {

CURL* curl_easy_init() {
  // Each wrapper resolves its function once, into its own static. A null result is kept too, so
  // every later call returns the failure value without searching again.
  static auto* f = funcion<CURL*()>("curl_easy_init");
  return f ? f() : nullptr;
}

void curl_easy_cleanup(CURL* h) {
  static auto* f = funcion<void(CURL*)>("curl_easy_cleanup");
  // The functions that return nothing simply do nothing when the library function is absent.
  if (f) f(h);
}

void curl_easy_reset(CURL* h) {
  static auto* f = funcion<void(CURL*)>("curl_easy_reset");
  if (f) f(h);
}

CURLcode curl_easy_perform(CURL* h) {
  static auto* f = funcion<CURLcode(CURL*)>("curl_easy_perform");
  // CURLE_FAILED_INIT is the result that each CURLcode wrapper gives when its function is
  // unavailable.
  return f ? f(h) : CURLE_FAILED_INIT;
}

// The option's number says the type of its one argument, as libcurl itself reads it.
CURLcode curl_easy_setopt(CURL* h, CURLoption option, ...) {
  static auto* f = funcion<CURLcode(CURL*, CURLoption, ...)>("curl_easy_setopt");
  if (!f) return CURLE_FAILED_INIT;
  va_list ap;
  va_start(ap, option);
  CURLcode r;
  // libcurl numbers its options from a type base: below 10000 they take a long, then an object
  // pointer, then a function pointer from 20000, a curl_off_t from 30000, and a blob pointer from
  // 40000. For example, CURLOPT_URL (10002) is read as void*, while CURLOPT_INFILESIZE_LARGE
  // (30115) is read as curl_off_t. Reading an argument with the wrong type from the va_list would
  // be undefined, so each range gets its own va_arg.
  if (option < CURLOPTTYPE_OBJECTPOINT) r = f(h, option, va_arg(ap, long));
  else if (option < CURLOPTTYPE_FUNCTIONPOINT) r = f(h, option, va_arg(ap, void*));
  else if (option < CURLOPTTYPE_OFF_T) r = f(h, option, va_arg(ap, void (*)()));
  else if (option < CURLOPTTYPE_BLOB) r = f(h, option, va_arg(ap, curl_off_t));
  else r = f(h, option, va_arg(ap, void*));
  va_end(ap);
  return r;
}

// Every piece of information is written through the one pointer given.
CURLcode curl_easy_getinfo(CURL* h, CURLINFO info, ...) {
  static auto* f = funcion<CURLcode(CURL*, CURLINFO, ...)>("curl_easy_getinfo");
  if (!f) return CURLE_FAILED_INIT;
  va_list ap;
  va_start(ap, info);
  // Every CURLINFO argument is a pointer (to a long, a char*, a curl_off_t or a socket), so
  // reading one void* passes any of them on.
  const CURLcode r = f(h, info, va_arg(ap, void*));
  va_end(ap);
  return r;
}

const char* curl_easy_strerror(CURLcode code) {
  static auto* f = funcion<const char*(CURLcode)>("curl_easy_strerror");
  // When the library did not load, this returns the load error instead of the code's text. That
  // string lives in the static Libreria and stays valid for the rest of the program.
  return f ? f(code) : libreria().error.c_str();
}

curl_slist* curl_slist_append(curl_slist* lista, const char* texto) {
  static auto* f = funcion<curl_slist*(curl_slist*, const char*)>("curl_slist_append");
  // libcurl's own append also returns nullptr when it fails, so a caller sees the same failure
  // whether or not the library loaded.
  return f ? f(lista, texto) : nullptr;
}

CURLM* curl_multi_init() {
  static auto* f = funcion<CURLM*()>("curl_multi_init");
  return f ? f() : nullptr;
}

CURLMcode curl_multi_cleanup(CURLM* m) {
  static auto* f = funcion<CURLMcode(CURLM*)>("curl_multi_cleanup");
  // CURLM_BAD_HANDLE is the failure value that each multi wrapper gives when its function is
  // unavailable.
  return f ? f(m) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_add_handle(CURLM* m, CURL* h) {
  static auto* f = funcion<CURLMcode(CURLM*, CURL*)>("curl_multi_add_handle");
  return f ? f(m, h) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* m, CURL* h) {
  static auto* f = funcion<CURLMcode(CURLM*, CURL*)>("curl_multi_remove_handle");
  return f ? f(m, h) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* m, int* running) {
  static auto* f = funcion<CURLMcode(CURLM*, int*)>("curl_multi_perform");
  return f ? f(m, running) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_poll(CURLM* m, curl_waitfd* extra, unsigned int n, int timeoutMs, int* ready) {
  static auto* f = funcion<CURLMcode(CURLM*, curl_waitfd*, unsigned int, int, int*)>("curl_multi_poll");
  return f ? f(m, extra, n, timeoutMs, ready) : CURLM_BAD_HANDLE;
}

CURLMsg* curl_multi_info_read(CURLM* m, int* left) {
  static auto* f = funcion<CURLMsg*(CURLM*, int*)>("curl_multi_info_read");
  return f ? f(m, left) : nullptr;
}

// A caller must handle nullptr here; FtpSession::capsTlsAt12 reads it as an old library.
curl_version_info_data* curl_version_info(CURLversion version) {
  static auto* f = funcion<curl_version_info_data*(CURLversion)>("curl_version_info");
  return f ? f(version) : nullptr;
}

void curl_slist_free_all(curl_slist* lista) {
  static auto* f = funcion<void(curl_slist*)>("curl_slist_free_all");
  if (f) f(lista);
}

curl_mime* curl_mime_init(CURL* h) {
  static auto* f = funcion<curl_mime*(CURL*)>("curl_mime_init");
  return f ? f(h) : nullptr;
}

void curl_mime_free(curl_mime* mime) {
  static auto* f = funcion<void(curl_mime*)>("curl_mime_free");
  if (f) f(mime);
}

curl_mimepart* curl_mime_addpart(curl_mime* mime) {
  static auto* f = funcion<curl_mimepart*(curl_mime*)>("curl_mime_addpart");
  return f ? f(mime) : nullptr;
}

CURLcode curl_mime_data(curl_mimepart* parte, const char* datos, size_t largo) {
  static auto* f = funcion<CURLcode(curl_mimepart*, const char*, size_t)>("curl_mime_data");
  return f ? f(parte, datos, largo) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_subparts(curl_mimepart* parte, curl_mime* partes) {
  static auto* f = funcion<CURLcode(curl_mimepart*, curl_mime*)>("curl_mime_subparts");
  return f ? f(parte, partes) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_filedata(curl_mimepart* parte, const char* ruta) {
  static auto* f = funcion<CURLcode(curl_mimepart*, const char*)>("curl_mime_filedata");
  return f ? f(parte, ruta) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_filename(curl_mimepart* parte, const char* nombre) {
  static auto* f = funcion<CURLcode(curl_mimepart*, const char*)>("curl_mime_filename");
  return f ? f(parte, nombre) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_type(curl_mimepart* parte, const char* tipo) {
  static auto* f = funcion<CURLcode(curl_mimepart*, const char*)>("curl_mime_type");
  return f ? f(parte, tipo) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_encoder(curl_mimepart* parte, const char* codificacion) {
  static auto* f = funcion<CURLcode(curl_mimepart*, const char*)>("curl_mime_encoder");
  return f ? f(parte, codificacion) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_data_cb(curl_mimepart* parte, curl_off_t largo, curl_read_callback lee, curl_seek_callback busca,
                           curl_free_callback libera, void* datos) {
  static auto* f =
      funcion<CURLcode(curl_mimepart*, curl_off_t, curl_read_callback, curl_seek_callback, curl_free_callback, void*)>("curl_mime_data_cb");
  return f ? f(parte, largo, lee, busca, libera, datos) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_headers(curl_mimepart* parte, curl_slist* cabeceras, int toma) {
  static auto* f = funcion<CURLcode(curl_mimepart*, curl_slist*, int)>("curl_mime_headers");
  // toma is passed on unchanged; when it is nonzero, libcurl takes the list and frees it with the
  // part.
  return f ? f(parte, cabeceras, toma) : CURLE_FAILED_INIT;
}

}  // extern "C"
