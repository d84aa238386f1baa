#!/usr/bin/python3
"""A standard FTP server with explicit TLS for the tests: vsftpd on 127.0.0.1, in four configurations.

  vsftpd_server.py start STATE_DIR   starts them in the background and returns once they answer
  vsftpd_server.py stop STATE_DIR    stops them

STATE_DIR/state.json names the port of each configuration ("reuse": TLS optional, the data connection must
resume the control connection's TLS session, vsftpd's default; "noreuse": the same without that rule;
"forced": TLS required for logins and data; "nosize": as "reuse", SIZE denied, answered "550 Permission
denied." as for a missing file; "throttled": as "nosize", downloads sent at 500,000 bytes a second, so a test
can cut a file on the server while it travels), the anonymous login, the CA certificate (made at start), the
served folder ("root"; uploads go below "/pub", owned by the server's user "uid"/"gid"); STATE_DIR/<name>.log
is each server's log of commands, replies and transfers. vsftpd must start as root (it changes user and root folder
per session); started by another user, state.json holds only "skip" with the reason, and under CI=true the
start fails instead (CI runs every test it claims). The servers stop by themselves after an hour.
"""
import os, pwd, shutil, signal, socket, subprocess, sys, time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serverfixture import free_port, live_until_stopped, main, make_certificate, write_state  # noqa: E402

VSFTPD = "/usr/sbin/vsftpd"
CONFIGS = {
    "reuse": {},
    "noreuse": {"require_ssl_reuse": "NO"},
    "forced": {"force_anon_logins_ssl": "YES", "force_anon_data_ssl": "YES"},
    "nosize": {"cmds_denied": "SIZE"},
    "throttled": {"cmds_denied": "SIZE", "anon_max_rate": "500000"},
}


def config(state, name, port, key, crt, root, empty, extra):
    options = {
        "listen": "YES", "listen_ipv6": "NO", "listen_address": "127.0.0.1", "listen_port": str(port),
        "background": "NO", "anonymous_enable": "YES", "local_enable": "NO", "anon_root": root,
        "write_enable": "YES", "anon_upload_enable": "YES", "anon_mkdir_write_enable": "YES",
        "anon_other_write_enable": "YES", "anon_umask": "022", "secure_chroot_dir": empty,
        "seccomp_sandbox": "NO", "ssl_enable": "YES", "allow_anon_ssl": "YES", "rsa_cert_file": crt,
        "rsa_private_key_file": key, "ssl_ciphers": "HIGH", "xferlog_enable": "YES",
        "vsftpd_log_file": os.path.join(state, name + ".log"), "log_ftp_protocol": "YES",
        "idle_session_timeout": "120", "data_connection_timeout": "60",
    }
    options.update(extra)
    path = os.path.join(state, name + ".conf")
    with open(path, "w") as f:
        f.write("".join("%s=%s\n" % kv for kv in options.items()))
    return path


def answers(port):
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=1) as s:
            return s.recv(64).startswith(b"220")
    except OSError:
        return False


def serve(state):
    if os.geteuid() != 0 or not os.path.exists(VSFTPD):
        reason = "vsftpd needs root" if os.path.exists(VSFTPD) else VSFTPD + " is not installed"
        if os.environ.get("CI") == "true":
            raise RuntimeError(reason + ": under CI=true the tests it serves must run, not skip")
        write_state(state, {"skip": reason})
        return
    key, crt = make_certificate(state)
    os.chmod(key, 0o600)
    ftp = pwd.getpwnam("ftp")
    root, empty = os.path.join(state, "root"), os.path.join(state, "empty")
    shutil.rmtree(root, ignore_errors=True)  # what earlier runs uploaded
    for folder in (root, empty):
        os.makedirs(folder, exist_ok=True)
        os.chmod(folder, 0o755)
    pub = os.path.join(root, "pub")
    os.makedirs(pub, exist_ok=True)
    os.chown(pub, ftp.pw_uid, ftp.pw_gid)
    ports = {name: free_port() for name in CONFIGS}
    children = [subprocess.Popen([VSFTPD, config(state, name, ports[name], key, crt, root, empty, extra)])
                for name, extra in CONFIGS.items()]
    try:
        for _ in range(100):
            if all(answers(p) for p in ports.values()):
                break
            time.sleep(0.1)
        else:
            raise RuntimeError("vsftpd did not answer")
        info = dict(ports, user="anonymous", password="pruebas@zentora", ca=crt, root=root, uid=ftp.pw_uid,
                    gid=ftp.pw_gid)
        write_state(state, info)
        live_until_stopped()
    finally:
        for c in children:
            c.terminate()
        for c in children:
            try:
                c.wait(timeout=5)
            except subprocess.TimeoutExpired:
                c.kill()
        # Sessions still open are vsftpd's children in this process group.
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        os.killpg(0, signal.SIGTERM)


if __name__ == "__main__":
    main(serve, __doc__)
