// A canonical text of an object graph, for comparing what was read with
// what was meant: one line per value, fields in declaration order, objects
// numbered where first met (#n) and referenced afterwards (@n), collections
// with their count (and a List's capacity), floats in round-trip form.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Linq;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Text;

static class Canonical {
    public static string Of(object root) {
        var w = new Walker();
        w.Value(root, 0);
        return w.Text.ToString();
    }

    sealed class Walker {
        public readonly StringBuilder Text = new StringBuilder();
        readonly Dictionary<object, int> seen = new Dictionary<object, int>(new IdentityComparer());

        public void Value(object v, int depth) {
            if (v == null) { Line("null"); return; }
            if (v is string) { Line(Quote((string)v)); return; }
            if (v is bool) { Line((bool)v ? "true" : "false"); return; }
            if (v is float) { Line(((float)v).ToString("R", CultureInfo.InvariantCulture) + "f"); return; }
            if (v is double) { Line(((double)v).ToString("R", CultureInfo.InvariantCulture) + "d"); return; }
            if (v.GetType().IsPrimitive) { Line(Convert.ToString(v, CultureInfo.InvariantCulture)); return; }
            int id;
            if (seen.TryGetValue(v, out id)) { Line("@" + id); return; }
            id = seen.Count + 1;
            seen.Add(v, id);
            string head = "#" + id + " " + TypeName(v.GetType());
            if (v is Array) Elements(head, (Array)v, depth);
            else if (v is IDictionary) Entries(head, (IDictionary)v, depth);
            else if (v is IEnumerable) Items(head, v, depth);
            else Fields(head, v, depth);
        }

        void Fields(string head, object v, int depth) {
            Line(head);
            var fields = v.GetType().GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic)
                              .OrderBy(f => f.MetadataToken);
            foreach (var f in fields) Member(depth + 1, f.Name, f.GetValue(v));
        }

        void Elements(string head, Array a, int depth) {
            var lengths = Enumerable.Range(0, a.Rank).Select(d => a.GetLength(d).ToString());
            Line(head + " lengths=" + string.Join("x", lengths));
            int i = 0;
            foreach (object e in a) Member(depth + 1, "[" + i++ + "]", e);  // row-major, last index fastest
        }

        void Entries(string head, IDictionary d, int depth) {
            Line(head + " count=" + d.Count);
            foreach (DictionaryEntry e in d) Member(depth + 1, "[" + Quote(e.Key.ToString()) + "]", e.Value);
        }

        void Items(string head, object list, int depth) {
            var capacity = list.GetType().GetProperty("Capacity");
            var items = ((IEnumerable)list).Cast<object>().ToList();
            Line(head + " count=" + items.Count + (capacity != null ? " capacity=" + capacity.GetValue(list, null) : ""));
            for (int i = 0; i < items.Count; ++i) Member(depth + 1, "[" + i + "]", items[i]);  // a Stack from its top
        }

        void Member(int depth, string name, object v) {
            Text.Append(new string(' ', 2 * depth)).Append(name).Append(" = ");
            Value(v, depth);
        }

        void Line(string s) { Text.Append(s).Append('\n'); }
    }

    static string TypeName(Type t) {
        if (t.IsArray) return TypeName(t.GetElementType()) + "[" + new string(',', t.GetArrayRank() - 1) + "]";
        if (!t.IsGenericType) return t.Name;
        string name = t.Name.Substring(0, t.Name.IndexOf('`'));
        return name + "<" + string.Join(",", t.GetGenericArguments().Select(TypeName)) + ">";
    }

    static string Quote(string s) {
        var b = new StringBuilder("\"");
        foreach (char c in s) {
            if (c == '"' || c == '\\') b.Append('\\').Append(c);
            else if (c < 0x20 || c > 0x7e) b.Append("\\u").Append(((int)c).ToString("x4"));
            else b.Append(c);
        }
        return b.Append('"').ToString();
    }

    sealed class IdentityComparer : IEqualityComparer<object> {
        public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
        public int GetHashCode(object o) { return RuntimeHelpers.GetHashCode(o); }
    }
}
