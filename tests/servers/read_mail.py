#!/usr/bin/python3
"""Prints a received message as JSON: its decoded headers, the longest raw line, and every leaf part (type,
file name, SHA-256 and size of the decoded content, the decoded text of text parts, the defects of its
Content-Disposition and its other header names). Parsed in strict mode: a malformed message fails here."""
import email, email.policy, hashlib, json, sys

raw = open(sys.argv[1], "rb").read()
msg = email.message_from_binary_file(open(sys.argv[1], "rb"), policy=email.policy.strict)
headers = {k: str(v) for k, v in msg.items()}
parts = []
for part in msg.walk():
    if part.is_multipart():
        continue
    data = part.get_payload(decode=True) or b""
    disposition = part.get("Content-Disposition")
    entry = {"type": part.get_content_type(), "filename": part.get_filename() or "",
             "sha256": hashlib.sha256(data).hexdigest(), "size": len(data),
             "disposition_defects": [str(d) for d in getattr(disposition, "defects", ())],
             "header_names": list(part.keys())}
    if part.get_content_maintype() == "text" and not entry["filename"]:
        entry["text"] = part.get_content()
    parts.append(entry)
longest = max((len(line) for line in raw.split(b"\r\n")), default=0)
print(json.dumps({"headers": headers, "structure": msg.get_content_type(), "parts": parts, "max_line": longest}))
