#!/usr/bin/python3
"""Prints a received message as JSON: its decoded headers and every leaf part (type, file name, SHA-256
and size of the decoded content, and the decoded text of text parts)."""
import email, email.policy, hashlib, json, sys

msg = email.message_from_binary_file(open(sys.argv[1], "rb"), policy=email.policy.default)
headers = {k: str(v) for k, v in msg.items()}
parts = []
for part in msg.walk():
    if part.is_multipart():
        continue
    data = part.get_payload(decode=True) or b""
    entry = {"type": part.get_content_type(), "filename": part.get_filename() or "",
             "sha256": hashlib.sha256(data).hexdigest(), "size": len(data)}
    if part.get_content_maintype() == "text" and not entry["filename"]:
        entry["text"] = part.get_content()
    parts.append(entry)
print(json.dumps({"headers": headers, "structure": msg.get_content_type(), "parts": parts}))
