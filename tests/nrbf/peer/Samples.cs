// The sample classes and graphs both sides of the peer tests build: every
// shape the save files use (nested classes, a shared record, nulls, List of
// a class and of strings, Dictionary<string, bool> empty and full, Stack,
// int[], a rank-3 array of a class, repeated strings, floats, negatives).
// The C++ tests build the same graphs; keep the two in step.
using System;
using System.Collections.Generic;

[Serializable]
public class Point {
    public int X;
    public int Y;
    public int Z;
    public Point() {}
    public Point(int x, int y, int z) { X = x; Y = y; Z = z; }
}

[Serializable]
public class Item {
    public string Name;
    public int Score;
    public float Weight;
    public double Ratio;
    public bool Active;
    public Point Where;
}

[Serializable]
public class Shapes {
    public Point Origin;
    public Point SameOrigin;  // the very same record as Origin
    public Item Nested;
    public Item Missing;      // null
    public List<Item> Items = new List<Item>();
    public List<string> Names = new List<string>();
    public List<Item> NoItems = new List<Item>();
    public List<Item> NoItemsEither = new List<Item>();
    public Dictionary<string, bool> Flags = new Dictionary<string, bool>();
    public Dictionary<string, bool> NoFlags = new Dictionary<string, bool>();
    public Stack<Point> Trail = new Stack<Point>();
    public Stack<Point> NoTrail = new Stack<Point>();
    public int[] Numbers;
    public int[] NoNumbers;
    public Item[,,] Grid;
    public float Single;
    public double Double;
    public bool Yes;
    public bool No;
    public int Negative;
    public string Text;
    public string NoText;     // null
}

static class Cases {
    public static readonly Dictionary<string, Func<object>> All = new Dictionary<string, Func<object>> {
        { "shapes", MakeShapes },
        { "flags", MakeFlags },
        { "points", MakePoints },
    };

    static Item MakeItem(string name, int score, float weight, double ratio, bool active, Point where) {
        return new Item { Name = name, Score = score, Weight = weight, Ratio = ratio, Active = active, Where = where };
    }

    static object MakeShapes() {
        var s = new Shapes();
        s.Origin = new Point(1, -2, 3);
        s.SameOrigin = s.Origin;
        s.Nested = MakeItem("nested", -40, 0.5f, -2.25, true, new Point(0, 0, 0));
        string alpha = "alpha";  // one string instance used three times
        s.Items.Add(MakeItem(alpha, 1, 1.25f, 0.1, false, s.Origin));
        s.Items.Add(null);
        s.Items.Add(MakeItem("beta", int.MinValue, -3.5e-3f, 1e300, true, null));
        s.Names.Add(alpha);
        s.Names.Add("gamma");
        s.Names.Add(alpha);
        s.Names.Add("Zażółć");
        s.Names.Add(null);
        s.Flags["positiveX"] = true;
        s.Flags["negativeX"] = false;
        s.Flags["positiveZ"] = true;
        s.Flags["negativeZ"] = false;
        s.Trail.Push(new Point(5, 6, 7));
        s.Trail.Push(s.Origin);
        s.Trail.Push(new Point(-8, 9, -10));
        s.Numbers = new int[] { 0, -1, int.MaxValue, int.MinValue, 42 };
        s.NoNumbers = new int[0];
        s.Grid = new Item[2, 3, 2];
        s.Grid[0, 0, 0] = s.Items[0];
        s.Grid[0, 1, 1] = MakeItem("grid", 7, 7f, 7, true, new Point(0, 1, 1));
        s.Grid[1, 2, 1] = s.Nested;
        s.Single = -1.25f;
        s.Double = 1e-300;
        s.Yes = true;
        s.No = false;
        s.Negative = -7;
        s.Text = alpha;
        return s;
    }

    static object MakeFlags() {
        var d = new Dictionary<string, bool>();
        d["positiveX"] = true;
        d["negativeX"] = true;
        d["positiveZ"] = false;
        d["negativeZ"] = true;
        return d;
    }

    static object MakePoints() {
        var list = new List<Point>();
        for (int i = 0; i < 5; ++i) list.Add(new Point(i, -i, i * i));
        return list;
    }
}
